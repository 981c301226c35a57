#pragma once

#include <git2.h>

#include <string>

namespace WorkbookToJson::help {

/// What git's configuration and environment say of a transfer over http or https, read as git reads them: the
/// remote's own setting first, then the most specific `http.<url>.*` that matches the address, then `http.*`, then
/// the environment; `GIT_SSL_CAINFO` and `GIT_SSL_CAPATH` win over the configuration.
struct HttpSettings {
    /// Empty for none; such as "http://proxy.studio:3128", with the account that it may hold.
    std::string proxy;
    /// The setting or variable that named the proxy.
    std::string proxyNamedBy;
    /// Certificates to trust beside the system's, for https; empty when none is set. Relative paths are read from
    /// the top of the working copy, as git reads them.
    std::string caFile, caFolder;
    /// The setting or variable that would turn the checking of certificates off; empty when none does.
    std::string noVerifyNamedBy;

    static HttpSettings of(git_repository* repo, const std::string& remoteName, const std::string& address);
};

}  // namespace WorkbookToJson::help
