/*
 * Declares the loading panel, whose two callbacks a loader calls as bundles progress and finish.
 */
#pragma once

#include "app/resource_manager.h"

#include <map>

/// A panel for ResourceManager::AtOnceOutBuildLoadAsync: hand it the two Ac actions.
class progress : public Component {
public:
    // {0} is the bundle's name in the first two, but the summed megabytes in the third.
    std::string m_strFormat = "LoadComplete : {0} ({1}/{2})", m_strFormat2 = "{0} : {1}MB",
                m_strFormat3 = "LoadedSize : {0}MB";
    int CurProgress = 0, MaxProgress = 0;
    /// A bar's width when empty and when full.
    int m_iInitWidth = 460, m_iMaxWidth = 640;
    Ref<Node> m_rtEachProgerss, m_rtTotalProgerss;
    Ref<Text> m_txLoadCount, m_txLoadSzie, m_txLoadSzie2;
    ResourceManager::EachLoaded AcRenewalEachLoadedComplete;
    ResourceManager::EachLoading AcRenewalEachLoading;

    void RenewalEachLoadedComplete(const std::string& name, const OutBuildBundleInfo& info);
    void RenewalEachLoading(const std::string& name, const OutBuildBundleInfo& info, const BundleRequest& request);

protected:
    void onCreate() override;

private:
    void showShare(Node& bar, float share) const;

    // Keyed by bundle name. Entries are never removed, so finished bundles keep counting towards
    // the totals, as do those of an earlier load.
    std::map<std::string, float> m_loadingProgressState;
    std::map<std::string, uint64_t> m_loadedByteSize;
};
