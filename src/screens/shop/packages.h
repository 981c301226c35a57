#pragma once

// The four package pages of `UI_Shop`.

#include "screens/shop/package_page.h"
#include "ui/countdown.h"

/// Gives emeralds and gold once a day while it runs.
class MonthlyPackage : public PackagePage {
public:
    Ref<Text> m_menu_1_noti_text, m_menu_1_dec_text, m_menu_1_dec2_text;
    /// The four benefit lines.
    Ref<Text> m_menu_1_dec2;
    Ref<Image> m_DayItem_1, m_DayItem_2;
    Ref<Text> m_DayItem_1_name, m_DayItem_2_name, m_DayItem_1_Count, m_DayItem_2_Count;
    /// By `OfferStatus`.
    std::vector<Ref<Node>> m_menu_1_Btn;
    std::vector<Ref<Text>> m_menu_1_Btn_text;

    MonthlyPackage() : PackagePage(UI_Shop::MonthlyTab) {}

    /// Closes the page while the held answer is a refused one.
    void SetText() override;
    void SetData() override;
    void OnClick_Get();
};

class weeklyPackage : public PackageListPage {
public:
    weeklyPackage() : PackageListPage(UI_Shop::WeeklyTab) {}

    /// One query reads the note: of a repeated id the first row counts.
    void SetText() override { setLoggedText(m_Dec_Text, 7011, "string_ui", RepeatedRow::First); }

private:
    std::optional<int> rowCount() const override { return lengthOf(offers().weeklyPackage); }
};

class weeklyPackage_Content : public PackageRow {
public:
    Ref<weeklyPackage> m_weeklyPackage;

    void SetText() override;
    void SetData(int Index) override;
    void OnClick_Get();
    void Get();

private:
    std::string SaleDay_string, Day_String, remain_day_string;
};

/// A page whose offers end. It fetches the list for itself whenever it is shown, so that its countdowns start afresh.
class TimedPackagePage : public PackageListPage {
public:
    void SetData() override { Payshoplist2(); }
    void Payshoplist2();

protected:
    using PackageListPage::PackageListPage;

    /// After an accepted answer that has the page's list.
    virtual void showRows(int count) = 0;

private:
    void Payshoplist2Res(const payshoplis2tRes& answer);
};

/// A row with a limit on its purchases.
class TimedPackageRow : public PackageRow {
public:
    /// The purchases left.
    Ref<Text> m_Dec2;

    void SetText() override;

protected:
    void showTimedOffer(const TimedOffer& offer);

private:
    std::string limit_string;
};

class SpecialPackage : public TimedPackagePage {
public:
    SpecialPackage() : TimedPackagePage(UI_Shop::SpecialTab) {}

private:
    std::optional<int> rowCount() const override { return lengthOf(offers().specialPackage); }
    void showRows(int count) override;
};

class SpecialPackage_Content : public TimedPackageRow {
public:
    Ref<SpecialPackage> m_SpecialPackage;

    void SetText() override;
    void SetData(int Index) override;

private:
    Routine TimeEvent(int Index);

    PeriodFormats m_period;
    std::string BuyEndTime_string;
    RoutineHandle co_timeStart;
};

class limitPackage : public TimedPackagePage {
public:
    limitPackage() : TimedPackagePage(UI_Shop::LimitedTab) {}

    void SetText() override;

private:
    std::optional<int> rowCount() const override { return lengthOf(offers().limitPackage); }
    void showRows(int count) override;
    /// Counts down the first offer's time.
    Routine TimeEvent();

    PeriodFormats m_period;
    std::string BuyEndTime_string;
    RoutineHandle co_timeStart;
};

class limitPackage_Content : public TimedPackageRow {
public:
    Ref<limitPackage> m_limitPackage;

    void SetData(int Index) override;
    void OnClick_Get();
    void Get();
};
