#pragma once

#include <map>

#include "engine/widgets/scroll_view.h"

namespace engine {

/// A long list that has rows only for what is in sight, and reuses them. Each row is as long as it asks to be once
/// it is filled. While the list is hidden it only notes what it is told; the provider is asked when it shows.
///
///     m_List->init(count, this, &UI_Post::OnUpdate);
///     Ref<Node> UI_Post::OnUpdate(ListView& list, int index) {
///         const Ref<PostRow> row = list.newItem<PostRow>("PostRow");
///         row->SetData(m_Posts.at(index));
///         return row->node();
///     }
class ListView final : public ScrollView {
public:
    /// Gives a filled row from `newItem`, or nothing, which leaves the index out.
    using Provider = std::function<Ref<Node>(ListView& list, int index)>;

    std::vector<Ref<Node>> templates;
    float gap = 0;

    /// How many rows hold this many cells.
    static int rowsFor(int cells, int cellsPerRow) { return (std::max(cells, 0) + cellsPerRow - 1) / cellsPerRow; }

    /// Starts at the first row. May be called again.
    void init(int count, Provider provider);
    template <class Owner, class Class>
    void init(int count, Owner* owner, Ref<Node> (Class::*provider)(ListView&, int)) {
        init(count, [held = Ref<Owner>(owner), provider](ListView& list, int index) {
            return held ? (held.get()->*provider)(list, index) : Ref<Node>();
        });
    }
    bool initialised() const { return static_cast<bool>(m_provider); }

    int itemCount() const { return static_cast<int>(m_lengths.size()); }
    /// Also asks for every shown row again.
    void setItemCount(int count, bool resetPosition = true);
    /// Asks for every shown row again.
    void refresh();
    /// Brings this row to the start of the view, or as near as the end of the list allows.
    void scrollToItem(int index);

    /// For the provider: a shown row of this template, new or reused. The only template needs no name.
    Ref<Node> newItem(std::string_view templateName = {});
    template <class T>
    Ref<T> newItem(std::string_view templateName = {}) {
        return newItem(templateName)->getInChildren<T>(true);
    }
    /// Empty when that row is out of sight.
    Ref<Node> shownItem(int index) const;
    /// In list order.
    std::vector<Ref<Node>> shownItems() const;

private:
    struct Row {
        Ref<Node> node, source;
        bool inUse = false;
    };

    void onLateUpdate() override;
    void update();
    bool fillView();
    bool show(int index);
    int indexAt(float position) const;
    float startOf(int index) const { return m_starts[size_t(index)]; }
    void recycleOutside(int first, int end);
    void recycleUnshown();
    void sumLengths();
    void placeRows();

    Provider m_provider;
    std::vector<Row> m_rows;
    /// By index; an empty entry is one for which the provider gave nothing.
    std::map<int, Ref<Node>> m_shown;
    /// Each row's length with its gap, unset until it was seen; and where each begins, with the end of the list last.
    std::vector<std::optional<float>> m_lengths;
    std::vector<float> m_starts{0};
    /// Stands in for the lengths of rows not seen yet.
    std::optional<float> m_estimate;
    std::optional<int> m_wantedItem;
    bool m_askAgain = false, m_updating = false;
};

}  // namespace engine
