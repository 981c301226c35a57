#pragma once

/// What the content download tells the player. These are shown before the master database's texts exist.
namespace TempString {

constexpr const char* ERR_DOWNLOAD_FAIL_BUNDLELISTJSON = "ダウンロードに失敗しました。";
constexpr const char* ERR_DOWNLOAD_FAIL_UPDATE = "アップデートに失敗しました。";
constexpr const char* ERR_FAIL_TO_DOWNLOAD_BUNDLE_INFO =
    "アセットバンドルデータを\n読み込めませんでした。\nアプリを閉じて再起動してください。";
/// In both size warnings, {0} is megabytes.
constexpr const char* MSG_DOWNLOAD_SIZE_WARNING =
    "{0}MBの\n追加ダウンロードが必要です。\nこのままダウンロードを進みますか？\n"
    "Wifi環境での\nダウンロードをお勧めします。";
constexpr const char* MSG_APP_RESTART_NEED = "アプリを閉じて再起動してください。";
constexpr const char* MSG_DOWNLOAD_SIZE_WARNING2 =
    "追加ダウンロードが必要です。\n【ダウンロードサイズ：{0}MB】\n\n"
    "下のボタンをタップすると\nダウンロードが開始されます。\n\n"
    "ダウンロード進行中に\nミニゲームが楽しめます。\n\nWiFi環境でのダウンロードを推奨します。";
constexpr const char* MSG_DOWNLOAD_START_BTN = "ダウンロード&ミニゲーム開始";
constexpr const char* RETRY_DOWNLOAD_ERR_MSG =
    "ネットワークエラーが発生しました。\nネットワーク状態を確認後、\n再度接続してください。";
constexpr const char* RETRY_DOWNLOAD_ERR_MSG2 =
    "ネットワークエラーが発生しました。\n\nネットワーク状態を確認後、\n再度接続してください。";
constexpr const char* RETRY_DOWNLOAD_BTN = "リトライ";

}  // namespace TempString
