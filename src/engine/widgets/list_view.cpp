/*
 * Keeps row nodes only for the indexes in view and reuses them as the list moves. An update asks
 * the provider for missing rows, measures them, sums the lengths anew and shifts the offset so
 * that rows in sight stay still, repeating while lengths change, up to a fixed number of rounds.
 * Requests are noted in m_askAgain and m_wantedItem, so one made while the list is hidden, has no
 * provider or is already updating waits for a later update.
 */
#include "engine/widgets/list_view.h"

namespace engine {

REGISTER_COMPONENT(ListView, ScrollView, templates, gap);

namespace {

/// Measuring rows moves the rows after them, which can bring others into sight.
constexpr int MaxFillRounds = 8;
constexpr float FirstEstimate = 100;

}  // namespace

void ListView::init(int count, Provider provider) {
    // Stored first, because setItemCount may already call it.
    m_provider = std::move(provider);
    setItemCount(count);
}

void ListView::setItemCount(int count, bool resetPosition) {
    if (resetPosition) {
        m_lengths.clear();
        m_wantedItem = 0;
    }
    // Lengths of the remaining indexes survive unless they were cleared above. m_starts has the
    // old size until the next update sums again, which refresh makes sure of.
    m_lengths.resize(size_t(std::max(count, 0)));
    refresh();
}

void ListView::refresh() {
    m_askAgain = true;
    update();
}

void ListView::scrollToItem(int index) {
    m_wantedItem = index;
    update();
}

Ref<Node> ListView::newItem(std::string_view templateName) {
    const auto source = std::ranges::find_if(templates, [&](const Ref<Node>& node) {
        return templateName.empty() ? templates.size() == 1 : node->name == templateName;
    });
    if (source == templates.end())
        throw std::invalid_argument(fmt::format("{} has no row template '{}'", node()->path(), templateName));

    // Rows whose node is gone are dropped, so a spare found below has one.
    std::erase_if(m_rows, [](const Row& row) { return !row.node; });
    auto row = std::ranges::find_if(m_rows, [&](const Row& spare) { return !spare.inUse && spare.source == *source; });
    if (row == m_rows.end()) row = m_rows.insert(row, {instantiate(*source, content), *source});
    // If the provider takes this row but does not return it, recycleUnshown frees it again.
    row->inUse = true;
    const Ref<Node> item = row->node;
    item->setActive(true);
    return item;
}

Ref<Node> ListView::shownItem(int index) const {
    const auto found = m_shown.find(index);
    return found == m_shown.end() ? Ref<Node>() : found->second;
}

std::vector<Ref<Node>> ListView::shownItems() const {
    std::vector<Ref<Node>> items;
    for (const auto& [index, item] : m_shown)
        if (item) items.push_back(item);
    return items;
}

void ListView::onLateUpdate() {
    ScrollView::onLateUpdate();
    update();
}

void ListView::update() {
    // A provider that calls refresh or setItemCount ends up here again; the running pass sees
    // m_askAgain and stops instead of nesting.
    if (m_updating || !m_provider || !activeInHierarchy()) return;
    m_updating = true;
    guard("list", [this] {
        if (std::exchange(m_askAgain, false)) {
            // An empty range, so every shown row is let go.
            recycleOutside(0, 0);
            // A length of 0 marks an index that was left out. Unset, it takes up the estimate
            // again and can come into view to be asked for.
            std::ranges::replace(m_lengths, std::optional(0.0f), std::nullopt);
            sumLengths();
            if (offset() > maxOffset()) scrollToEnd();
        }
        layOut(*node());
        const std::optional<int> wanted = std::exchange(m_wantedItem, std::nullopt);
        for (int round = 0; round < MaxFillRounds && !m_askAgain; ++round) {
            // Repeated each round, since newly measured rows may have moved the start. itemCount()
            // itself is a valid argument: m_starts ends with the end of the list.
            if (wanted) scrollTo(startOf(std::clamp(*wanted, 0, itemCount())));
            if (!fillView()) break;
        }
        placeRows();
    });
    m_updating = false;
}

/// Returns whether a row's length was not what was assumed.
bool ListView::fillView() {
    const float viewStart = offset() - padding.start(axis), viewEnd = viewStart + viewLength();
    const int first = indexAt(viewStart);
    recycleOutside(first, indexAt(viewEnd) + 1);
    // The first row that the player already sees stays where it is.
    const int steady = m_shown.empty() ? first : m_shown.begin()->first;
    // Scrolling back, if row 4 was taken for 100 and measures 140, row 5 moves from 500 to 540 and
    // the offset grows by 40 below.
    const float steadyStart = startOf(steady);

    bool changed = false;
    float position = startOf(first);
    for (int index = first; index < itemCount() && position < viewEnd; ++index) {
        changed |= show(index);
        // The list may have a new size now, so neither the index nor its length can be relied on.
        if (m_askAgain) return false;
        position += *m_lengths[size_t(index)];
    }
    if (!changed) return false;
    sumLengths();
    shiftOffset(startOf(steady) - steadyStart);
    return true;
}

/// Returns whether the row's length changed.
bool ListView::show(int index) {
    if (!m_shown.contains(index)) {
        Ref<Node> item;
        // Calls a copy, as the provider may call init and replace m_provider while it runs.
        guard("list row", [&] { item = Provider(m_provider)(*this, index); });
        // Stored before recycling, or the new row would count as unshown and be freed.
        m_shown[index] = item;
        recycleUnshown();
        // The provider itself changed the list.
        if (m_askAgain) return false;
    }
    float length = 0;
    if (const Ref<Node> item = m_shown[index]) {
        layOut(*item);
        length = along(item->size(), axis) + gap;
        if (!m_estimate) m_estimate = length;
    }
    // An unset length differs from any number, so a first measurement always counts as a change.
    return std::exchange(m_lengths[size_t(index)], length) != length;
}

int ListView::indexAt(float position) const {
    // With starts 0, 100, 250 and the end at 400, position 120 gives 1 and 500 gives 2. The end is
    // left out of the search; an empty list gives 0.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, position);
    return std::max(int(after - m_starts.begin()) - 1, 0);
}

void ListView::recycleOutside(int first, int end) {
    if (std::erase_if(m_shown, [&](const auto& entry) { return entry.first < first || entry.first >= end; }) > 0)
        recycleUnshown();
}

void ListView::recycleUnshown() {
    const std::vector<Ref<Node>> shown = shownItems();
    std::vector<Ref<Node>> freed;
    for (Row& row : m_rows) {
        if (!row.inUse || !row.node || std::ranges::count(shown, row.node) > 0) continue;
        row.inUse = false;
        freed.push_back(row.node);
    }
    // Done after the walk, since code that runs on deactivation could reach newItem and change
    // m_rows.
    for (const Ref<Node>& item : freed) item->setActive(false);
}

void ListView::sumLengths() {
    // Lengths 110, unset and 90 with an estimate of 110 give 0, 110, 220, 310. A gap of 10 after
    // the last row is taken off the content: 300.
    m_starts.assign(1, 0);
    for (const std::optional<float>& length : m_lengths)
        m_starts.push_back(m_starts.back() + length.value_or(m_estimate.value_or(FirstEstimate)));
    Vec2 size = content->size();
    along(size, axis) = std::max(m_starts.back() - gap, 0.0f);
    content->setSize(size);
}

void ListView::placeRows() {
    if (m_askAgain) return;
    for (const auto& [index, item] : m_shown) {
        if (!item) continue;
        Vec2 position = item->anchoredPosition();
        // Starts grow downwards but y grows upwards: a row starting at 200 whose rect tops out at
        // 30 goes to -230.
        if (axis == Axis::Vertical)
            position.y = -startOf(index) - item->rect().max().y;
        else
            position.x = startOf(index) - item->rect().x;
        if (position != item->anchoredPosition()) item->setAnchoredPosition(position);
    }
}

}  // namespace engine
