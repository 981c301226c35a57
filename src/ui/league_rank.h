#pragma once

#include "app/art_registries.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

constexpr int LastMedalRank = 3;

/// Shows either the rank's medal or `plain`, which holds the number.
inline void showRank(int rank, bool asMedal, const Ref<Node>& plain, const Ref<Text>& number, const Ref<Image>& medal) {
    // No rank is 0, and no medal shows it.
    asMedal = asMedal && rank > 0;
    plain->setActive(!asMedal);
    medal->setActive(asMedal);
    if (asMedal) {
        showArt(medal, Art::Game, concat("ui_ranking_icon_", rank));
    } else {
        number->setText(concat(rank));
    }
}
