/*
 * Lays the pages of a scroll view edge to edge and stores, for each, the content position that
 * shows it; paging then works on that table. A page request or the end of a drag picks an index
 * and a target, and onUpdate glides the content there. The selection icons follow the page nearest
 * to the content, not the one aimed at, so they change midway through a glide.
 */
#include "ui/scroll_snap.h"

#include "app/art_registries.h"
#include "app/sounds.h"
#include "engine/core/numbers.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"

REGISTER_COMPONENT(UIX_ScrollSnapRect, Component, startingPage, fastSwipeThresholdTime, fastSwipeThresholdDistance,
                   decelerationRate, prevButton, nextButton, unselectedPage, selectedPage, pageSelectionIcons,
                   PageChange, NextScreen, PreviousScreen);
OPTIONAL_FIELDS(UIX_ScrollSnapRect, prevButton, nextButton, pageSelectionIcons);
REGISTER_COMPONENT(Bottom_Banner_btn, Component, _UIX_ScrollSnapRect, PageIndex, OnClick_BannerChange);

void UIX_ScrollSnapRect::onStart() {
    _scrollRectComponent = get<ScrollView>();
    _container = _scrollRectComponent->content;
    _pageCount = _container->childCount();
    _horizontal = _scrollRectComponent->axis == Axis::Horizontal;
    // SetPagePositions takes the page length from this node's size, so the layout has to come
    // first.
    layOut(*node());

    SetPagePositions();
    // Needs the table that SetPagePositions has just filled; with an empty one no page can be
    // chosen.
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(_currentPage);
    if (nextButton) nextButton->get<Button>()->onClick.add(this, &UIX_ScrollSnapRect::NextScreen);
    if (prevButton) prevButton->get<Button>()->onClick.add(this, &UIX_ScrollSnapRect::PreviousScreen);
}

// Centred and `length` long along the pages' axis, and as broad as its parent across it.
void UIX_ScrollSnapRect::spread(Node& target, int length) const {
    target.setPivot({0.5f, 0.5f});
    target.setAnchors(_horizontal ? Vec2{0.5f, 0} : Vec2{0, 0.5f}, _horizontal ? Vec2{0.5f, 1} : Vec2{1, 0.5f});
    target.setSizeDelta(_horizontal ? Vec2{float(length), 0} : Vec2{0, float(length)});
}

void UIX_ScrollSnapRect::SetPagePositions() {
    const int pageLength = toInt(along(node()->size(), _scrollRectComponent->axis));
    const int contentLength = pageLength * _pageCount;
    _fastSwipeThresholdMaxLimit = pageLength;
    spread(*_container, contentLength);
    _pagePositions.clear();
    for (int index = 0; index < _pageCount; ++index) {
        const Ref<Node> page = _container->child(index);
        spread(*page, pageLength);
        // Three pages of 400 make a content of 1200 and stand at -400, 0 and 400. The content must
        // move the opposite way to bring a page to the middle, so the horizontal table holds 400,
        // 0 and -400.
        page->setAnchoredPosition(forward(index * pageLength - contentLength / 2 + pageLength / 2));
        _pagePositions.push_back(-page->anchoredPosition());
    }
}

// Borrows the clamping and the target from LerpToPage, then drops the glide and goes straight to
// the target.
void UIX_ScrollSnapRect::SetPage(int page) {
    LerpToPage(page);
    _lerp = false;
    _container->setAnchoredPosition(_lerpTo);
}

void UIX_ScrollSnapRect::LerpToPage(int page) {
    if (_pagePositions.empty()) return;
    // Pages do not wrap: the next page after the last is the last again. The check above also
    // keeps the upper bound from being -1 here.
    _currentPage = std::clamp(page, 0, _pageCount - 1);
    _lerpTo = _pagePositions.at(size_t(_currentPage));
    _lerp = true;
}

int UIX_ScrollSnapRect::GetNearestPage() const {
    if (_pagePositions.empty()) return _currentPage;
    const auto distance = [at = _container->anchoredPosition()](Vec2 page) { return (page - at).length(); };
    // Of two equally near pages the earlier one wins.
    return int(std::ranges::min_element(_pagePositions, {}, distance) - _pagePositions.begin());
}

void UIX_ScrollSnapRect::InitPageSelection() {
    _showPageSelection = false;
    if (!selectedPage || !unselectedPage) return;
    // The icons are looked up by page index, so their number has to match the pages.
    if (!pageSelectionIcons || pageSelectionIcons->childCount() != _pageCount) {
        return Debug::LogWarning("Different count of pages and selection icons - will not show page selection");
    }
    _showPageSelection = true;
    // With -1 the first SetPageSelection gets past its comparison and has no earlier icon to
    // reset.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (const Ref<Node>& icon : pageSelectionIcons->children()) {
        // An icon without an image still takes its place in the list, as an empty entry that
        // showIcon skips; otherwise the later icons would shift against their pages.
        if (_pageSelectionImages.emplace_back(icon->get<Image>())) continue;
        Debug::LogWarning("Page selection icon at position ", icon->siblingIndex(), " is missing Image component");
    }
}

void UIX_ScrollSnapRect::SetPageSelection(int page) {
    if (!_showPageSelection || page == _previousPageSelectionIndex) return;
    if (_previousPageSelectionIndex >= 0) showIcon(_previousPageSelectionIndex, unselectedPage);
    showIcon(page, selectedPage);
    _previousPageSelectionIndex = page;
}

void UIX_ScrollSnapRect::showIcon(int page, const SpritePtr& sprite) const {
    const Ref<Image>& icon = _pageSelectionImages.at(size_t(page));
    if (!icon) return;
    icon->setSprite(sprite);
    icon->setNativeSize();
}

void UIX_ScrollSnapRect::onUpdate() {
    if (!_lerp) return;
    // At a rate of 10, a frame of 0.02 seconds covers a fifth of the remaining way. The cap keeps
    // a frame longer than 0.1 seconds from overshooting.
    const Vec2 moved = mix(_container->anchoredPosition(), _lerpTo, std::min(decelerationRate * deltaTime(), 1.0f));
    // The steps shrink without quite arriving, so the last half unit is jumped.
    _lerp = (moved - _lerpTo).length() >= 0.5f;
    _container->setAnchoredPosition(_lerp ? moved : _lerpTo);
    // On arrival the view's own fling must not carry the content off the page.
    if (!_lerp) _scrollRectComponent->stopMovement();
    SetPageSelection(GetNearestPage());
}

// Ends a running glide, which would otherwise pull against the finger, and lets the next onDrag
// count as the first.
void UIX_ScrollSnapRect::onBeginDrag(const PointerEvent&) { _dragging = _lerp = false; }

void UIX_ScrollSnapRect::onDrag(const PointerEvent&) {
    // Only the first call of a drag goes on to record the time and place that onEndDrag measures
    // from.
    if (std::exchange(_dragging, true)) return SetPageSelection(GetNearestPage());
    _timeStamp = frameClock().realTime;
    _startPosition = _container->anchoredPosition();
}

void UIX_ScrollSnapRect::onEndDrag(const PointerEvent&) {
    const Vec2 moved = _container->anchoredPosition() - _startPosition;
    // Positive towards later pages: the content moves left for them, or up in a vertical pager.
    const float advance = _horizontal ? -moved.x : moved.y;
    const bool swiped = frameClock().realTime - _timeStamp < fastSwipeThresholdTime &&
                        std::abs(advance) > float(fastSwipeThresholdDistance) &&
                        std::abs(advance) < float(_fastSwipeThresholdMaxLimit);
    // With the default thresholds and pages of 400, moving 150 in 0.2 seconds turns one page. A
    // slower, shorter or page-long drag settles on the nearest.
    LerpToPage(swiped ? _currentPage + (advance > 0 ? 1 : -1) : GetNearestPage());
    _dragging = false;
}

void Bottom_Banner_btn::OnClick_BannerChange() {
    playMenuClick();
    _UIX_ScrollSnapRect->PageChange(PageIndex);
}
