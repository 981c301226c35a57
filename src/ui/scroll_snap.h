#pragma once

#include "app/prelude.h"
#include "engine/widgets/input.h"

namespace engine {
class ScrollView;
}

/// Makes the scroll view on its node a pager: each child of the content is a page as large as the view.
class UIX_ScrollSnapRect : public Component, public DragHandler {
public:
    int startingPage = 0;
    /// A drag shorter than this many seconds and longer than this distance turns exactly one page.
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    /// The share of the remaining way that a glide covers in a second.
    float decelerationRate = 10;
    Ref<Node> prevButton, nextButton;
    SpritePtr unselectedPage, selectedPage;
    /// The parent of one image for each page.
    Ref<Node> pageSelectionIcons;

    int currentPage() const { return _currentPage; }
    bool gliding() const { return _lerp; }
    int GetNearestPage() const;
    /// Jumps there.
    void SetPage(int page);
    void LerpToPage(int page);
    void PageChange(int page) { LerpToPage(page); }
    void NextScreen() { LerpToPage(_currentPage + 1); }
    void PreviousScreen() { LerpToPage(_currentPage - 1); }

    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(int page);

    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    /// A distance towards the later pages, as a step of the content's children.
    Vec2 forward(int distance) const { return _horizontal ? Vec2{float(distance), 0} : Vec2{0, float(-distance)}; }
    void spread(Node& node, int length) const;
    void showIcon(int page, const SpritePtr& sprite) const;

    Ref<ScrollView> _scrollRectComponent;
    Ref<Node> _container;
    bool _horizontal = true;
    int _pageCount = 0, _currentPage = 0, _fastSwipeThresholdMaxLimit = 0;
    /// The content's position that shows each page.
    std::vector<Vec2> _pagePositions;

    bool _lerp = false;
    Vec2 _lerpTo;
    bool _dragging = false;
    double _timeStamp = 0;
    Vec2 _startPosition;

    bool _showPageSelection = false;
    int _previousPageSelectionIndex = 0;
    std::vector<Ref<Image>> _pageSelectionImages;
};

/// A button that turns a pager to one page.
class Bottom_Banner_btn : public Component {
public:
    Ref<UIX_ScrollSnapRect> _UIX_ScrollSnapRect;
    int PageIndex = 0;

    void setPageIndex(int page) { PageIndex = page; }
    void OnClick_BannerChange();
};
