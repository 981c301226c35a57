/*
 * Gathers the address of each MasterReads object as it is constructed, for the check to walk.
 */
#include "data/master_reads.h"

#include <utility>

namespace {

// Built on first use, so that declarations at namespace scope can register in whatever order their
// files are initialized.
std::vector<const MasterReads*>& registry() {
    static std::vector<const MasterReads*> declared;
    return declared;
}

}  // namespace

MasterReads::MasterReads(std::vector<MasterRead> reads, std::vector<MasterReference> references)
    : reads(std::move(reads)), references(std::move(references)) {
    registry().push_back(this);
}

const std::vector<const MasterReads*>& declaredMasterReads() { return registry(); }
