#pragma once

// Controls for one setting each. A value handler also learns whether the change needs a restart.

#include "app/prelude.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

class UIX_ToggleOptionControl : public Component {
public:
    using ValueHandler = std::function<void(bool value, bool needRestart)>;
    /// May rewrite the label's text; answers whether it is to be shown.
    using DelegateOfCallWhenValueLabelChanged = std::function<bool(std::string& label, bool value)>;

    bool needRestartAtChange = false, defaultValue = false, currentValue = false;
    /// Unless set: the first text on or below the node, and the toggle on it.
    Ref<Text> targetLabel;
    Ref<Toggle> targetToggle;

    void init(bool value, ValueHandler handler, DelegateOfCallWhenValueLabelChanged labelHandler = {});
    void setValue_byCode(bool value);
    void valueChanged();
    void applyValue();
    void reset() { setValue_byCode(defaultValue); }

protected:
    void onCreate() override;

private:
    ValueHandler call_whenValueChanged;
    DelegateOfCallWhenValueLabelChanged call_whenLabelChanged;
};

/// A number between two bounds, on a bar that runs from 0 to 1.
class NumberOptionControl : public Component {
public:
    using ValueHandler = std::function<void(float value, bool needRestart)>;
    using DelegateOfCallWhenValueLabelChanged = std::function<void(std::string& label, float value, float, float)>;

    bool needRestartAtChange = false;
    float minValue = 0, maxValue = 1, defaultValue = 0, currentValue = 0;
    /// The positions that the bar snaps to; 0 makes one for each whole number.
    int scrollbarSteps = 3;
    std::string suffixString;
    /// Unless set, both are looked for below the node.
    Ref<Slider> sbMain;
    Ref<Text> valueLabel;

    /// The handler is told the bar's present value at once.
    void init(float value, ValueHandler handler, DelegateOfCallWhenValueLabelChanged labelHandler = {});
    void reset() { moveTo(defaultValue); }
    void updateValueLabelString(std::string& label) const;

protected:
    virtual const char* labelName() const = 0;
    void applyPosition(float position);
    /// The handler gets `number` itself, even where the bar snaps to another.
    void moveTo(float number);

    void onCreate() override;
    void onStart() override;

private:
    void refreshLabel() const;
    void report(float value) const;

    ValueHandler callWhenValueChanged;
    DelegateOfCallWhenValueLabelChanged callWhenValueLabelChanged;
};

class UIX_NumberOptionScrollbarControl : public NumberOptionControl {
public:
    void scrollbar_valueChanged_byUI();
    void setValue(float number) { moveTo(number); }

protected:
    const char* labelName() const override { return "txt_value"; }
};

class UIX_NumberOptionSliderControl : public NumberOptionControl {
public:
    bool NumberOfScrollingOn = false;
    float scrollingStepUnit = 0;

    void onValueChanged();
    void onValueChanged(float position) { applyPosition(position); }
    void manualSetup(float min, float max, float step);
    void manualSetValue(float number) { moveTo(number); }

protected:
    const char* labelName() const override { return "TXT_SliderValue"; }
};

/// On a text: a slider's `change` handler that shows the value.
class UIX_TextValueFromSliderValue : public Component {
public:
    void onSliderValueChanged_TextChange(float value);

protected:
    void onCreate() override;

private:
    Ref<Text> myText;
};
