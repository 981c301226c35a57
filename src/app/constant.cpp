#include "app/constant.h"

#include "engine/core/engine.h"
#include "engine/platform/settings.h"

namespace {

const std::string localServer = "http://127.0.0.1:8740";

struct DatabaseSource {
    std::string fileName, url;
};

}  // namespace

std::string Constant::GAME_SERVER_HOST_DEV() { return engine::setting("game_server", localServer + "/v1"); }
std::string Constant::TABLE_SERVER_HOST_DEV() { return engine::setting("table_server"); }
std::string Constant::staticHost() { return engine::setting("static_host", localServer); }
std::string Constant::pageHost() { return engine::setting("page_host", localServer); }

std::string& Constant::DBSQLITE_FILENAME() { return engine::service<DatabaseSource>().fileName; }
std::string& Constant::DBSQLITE_DOWNLOAD_URL() { return engine::service<DatabaseSource>().url; }
