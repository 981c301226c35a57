/*
 * Shows how far a set of bundles has loaded, as three texts and two bars. Each report on a bundle
 * overwrites that bundle's entries in two maps, and the totals are summed afresh from them.
 */
#include "ui/progress.h"

#include "app/extensions.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/format.h"
#include "engine/widgets/text.h"

REGISTER_COMPONENT(progress, Component, m_iInitWidth, m_iMaxWidth, m_rtEachProgerss, m_rtTotalProgerss, m_txLoadCount,
                   m_txLoadSzie, m_txLoadSzie2);

namespace {

double megabytes(uint64_t bytes) { return ByteToSizeUnits(bytes, SizeUnits::MB, 2); }

}  // namespace

void progress::onCreate() {
    m_rtTotalProgerss->setWidth(float(m_iInitWidth));
    // The two actions are empty until this has run, so hand them to a loader only afterwards.
    AcRenewalEachLoadedComplete = std::bind_front(&progress::RenewalEachLoadedComplete, Ref(this));
    AcRenewalEachLoading = std::bind_front(&progress::RenewalEachLoading, Ref(this));
}

void progress::showShare(Node& bar, float share) const {
    constexpr float LeastWidth = 460;
    // With the default widths a share of 0.5 gives 550. The floor matters once m_iInitWidth is
    // below 460: from 0 to 640, the same share gives 320 and is raised to 460.
    bar.setWidth(std::max(mix(float(m_iInitWidth), float(m_iMaxWidth), clamp01(share)), LeastWidth));
}

void progress::RenewalEachLoadedComplete(const std::string& name, const OutBuildBundleInfo& info) {
    m_txLoadCount->setText(formatText(m_strFormat, name, info.iBundleLoadedCount, info.iBundleTotalCount));
}

void progress::RenewalEachLoading(const std::string& name, const OutBuildBundleInfo& info,
                                  const BundleRequest& request) {
    m_loadingProgressState[name] = request.progress();
    m_loadedByteSize[name] = request.download().downloadedBytes();

    float shares = 0;
    double total = 0;
    for (const auto& [bundle, share] : m_loadingProgressState) shares += share;
    for (const auto& [bundle, bytes] : m_loadedByteSize) total += megabytes(bytes);
    m_txLoadSzie->setText(formatText(m_strFormat2, name, megabytes(m_loadedByteSize[name])));
    m_txLoadSzie2->setText(formatText(m_strFormat3, formatNumber(total, "0.##")));
    showShare(*m_rtEachProgerss, request.progress());
    // This bundle is already in the map, so the divisor is at least 1 even if the reported count
    // is 0. Shares of 1 and 0.5 among 3 bundles give 0.5.
    showShare(*m_rtTotalProgerss, shares / float(std::max(info.iBundleTotalCount, int(m_loadingProgressState.size()))));
}
