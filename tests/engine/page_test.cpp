/*
 * Turns HTML into blocks of text and shows such pages in a viewer that loads them over HTTP. The
 * first tests call Page::parse directly, mostly through outline, which flattens each block into
 * one comparable line. The Pages tests load addresses from a local stub server, let the driver run
 * the interface until a text appears, and compare the addresses the view reported, gathered in
 * visited.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <chrono>

#include "engine/core/strings.h"
#include "engine/pages/page_view.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "engine/widgets/canvas.h"
#include "tests/support/driver.h"
#include "tests/support/stub_server.h"

namespace engine {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::ThrowsMessage;

// Writes a block as kind, text and detail. The kind's number picks a letter from the string, 0
// giving T and 5 giving a dash, so the letters must stay in the order of the enum and a new kind
// needs its own.
std::vector<std::string> outline(const std::string& html) {
    std::vector<std::string> lines;
    for (const auto& block : Page::parse(html).blocks) {
        lines.push_back(fmt::format("{}|{}|{}", "THPIL-"[int(block.kind)], block.text, block.detail));
    }
    return lines;
}

TEST(Page, BecomesBlocksOfText) {
    // White space collapses to one space while br makes a real line break. Unclosed p and li
    // elements end where the next begins, ordered items carry their number as detail, and a nested
    // unordered one carries a bullet.
    EXPECT_THAT(outline("<title>t</title><script>s</script><h1>A &amp;\n B</h1>loose<p>x <b>y</b><br> z<hr>"
                        "<ol><li><p>one<li>two<ul><li>deep</ul></ol><p hidden>no"),
                ElementsAre("T|A & B|", "P|loose|", "P|x y\nz|", "-||", "I|one|1.", "I|two|2.", "I|deep|•"));
    // A link leaves its text in the paragraph's sentence and also follows as a block of its own,
    // with the address trimmed. Blocks inside a link are joined by a space, as in News today.
    EXPECT_THAT(outline("<p>See <a href=' a '>this</a>.<li><a href=b><h2>News</h2><p>today</p></a>"),
                ElementsAre("P|See this.|", "L|this|a", "L|News today|b"));
    // What stands in for scripts or an object is shown, since neither runs here; the contents of
    // iframe, noembed, noframes and template are dropped.
    EXPECT_THAT(outline("<head><noscript><p>Scripts are off</p></noscript></head><iframe><script>steal()</script>"
                        "</iframe><noembed><b>n</b></noembed><noframes><p>f</p></noframes><template><p>t</p></template>"
                        "<object data=x.swf><p>Fallback</p></object><noscript>Plain</noscript>"),
                ElementsAre("P|Scripts are off|", "P|Fallback|", "P|Plain|"));
    // Nesting must not confuse what is skipped: shown and after prove that the text following an
    // iframe's end counts again.
    EXPECT_THAT(outline("<noscript><iframe><p>in a frame</iframe>shown</noscript><iframe srcdoc='<p>doc'></iframe>"
                        "<object><object><noembed>no</noembed><p>inner fallback</p></object></object>"
                        "<template><template><p>t</p></template></template><iframe><p>a</iframe><p>after"),
                ElementsAre("P|shown|", "P|inner fallback|", "P|after|"));
    EXPECT_THAT(outline("<frameset><frame src=/start><noframes><p>nf</p></noframes></frameset>"), ElementsAre());
}

TEST(Page, ARefreshIsReadAsBrowsersReadIt) {
    struct Case {
        const char* content;
        std::optional<std::pair<double, std::string>> refresh;
    };
    using Refresh = std::pair<double, std::string>;
    // The delay keeps its whole seconds, so 1.5 gives 1 and .5 gives 0, and is capped at 1e9. A
    // semicolon, a comma or a space may end it, but 0x is no delay. The url= prefix is optional,
    // and urlx=y is an address as it stands. An opening quote ends the address at its partner, so
    // 'a b'c gives a b. A number alone is still a refresh.
    const Case cases[] = {
        {"0;url=x", Refresh{0, "x"}},
        {"0; URL = 'x'", Refresh{0, "x"}},
        {"0,x", Refresh{0, "x"}},
        {"  3  ;  x y", Refresh{3, "x y"}},
        {"0;url=\"x\"y", Refresh{0, "x"}},
        {"0; url=\"next.html\"", Refresh{0, "next.html"}},
        {"2; next.html", Refresh{2, "next.html"}},
        {"0;next.html?a=b", Refresh{0, "next.html?a=b"}},
        {"0 uRl=HTTP://h/x?u=1", Refresh{0, "HTTP://h/x?u=1"}},
        {"0;urlx=y", Refresh{0, "urlx=y"}},
        {"0; url='a b'c", Refresh{0, "a b"}},
        {"1.5; url=x", Refresh{1, "x"}},
        {".5;url=x", Refresh{0, "x"}},
        {"99999999999999999999999; url=x", Refresh{1e9, "x"}},
        {"5", Refresh{5, ""}},
        {"0; url=", Refresh{0, ""}},
        {"-1; url=x", std::nullopt},
        {"; url=x", std::nullopt},
        {"url=x", std::nullopt},
        {"0x; url=y", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [content, refresh] : cases) {
        // The content sits in a double-quoted attribute, so its own double quotes must be escaped
        // or the attribute would end at the first of them.
        const Page page =
            Page::parse(fmt::format("<meta http-equiv=refresh content=\"{}\">", replaceAll(content, "\"", "&quot;")));
        EXPECT_EQ(page.redirect, refresh ? std::optional(refresh->second) : std::nullopt) << content;
        if (refresh) EXPECT_EQ(page.redirectSeconds, refresh->first) << content;
    }
    // The first refresh wins, even though the second has the shorter delay.
    const Page first =
        Page::parse("<meta http-equiv=refresh content='1;a'><p>x<meta http-equiv=refresh content='0;b'>");
    EXPECT_EQ(first.redirect, "a");
    // Hiding an element drops its text but not the refresh inside it.
    const Page hidden = Page::parse("<div hidden><p>gone<p><meta http-equiv=refresh content='0;h'></div>");
    EXPECT_EQ(hidden.redirect, "h");
    EXPECT_TRUE(hidden.blocks.empty());
}

// Adds whole pieces while they fit, so the result may fall short of bytes by less than one piece.
// The piece must not be empty, or the loop would not end.
std::string repeated(std::string_view piece, size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
}

// A refusal counts as an end like any other, as the time alone matters here; exceptions of other
// kinds pass through.
double secondsToParse(const std::string& html) {
    const auto start = std::chrono::steady_clock::now();
    try {
        Page::parse(html);
    } catch (const std::runtime_error&) {
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Page, AnyPageUpToItsLimitIsReadAsItHolds) {
    std::string notice = "<h1>Notice</h1><table>";
    for (int row = 1; row <= 2500; ++row) notice += fmt::format("<tr><td>{}</td><td>Gold x{}</td></tr>", row, row);
    notice += "</table>";
    const auto rows = outline(notice);
    // One heading and 2500 rows, the cells of a row joined by a space into one block.
    ASSERT_EQ(rows.size(), 2501u);
    EXPECT_EQ(rows.back(), "P|2500 Gold x2500|");

    // The less-than signs in the script must not be read as tags.
    const std::string script = "<script>" + repeated("if (a < b && c <= d) e = f < g;", 230'000) + "</script><p>Shown";
    EXPECT_THAT(outline(script), ElementsAre("P|Shown|"));

    // The 7 is the length of the table tag and a row has 16 bytes, which gives the number of
    // blocks expected below. Padding with spaces then brings the page to exactly the limit, so
    // that one more space is too many.
    std::string tables = "<table>" + repeated("<tr><td>12<td>ab", Page::LargestPage - 7);
    tables.resize(Page::LargestPage, ' ');
    EXPECT_EQ(outline(tables).size(), (Page::LargestPage - 7) / 16);
    EXPECT_THAT([&] { Page::parse(tables + " "); }, ThrowsMessage<std::runtime_error>("the page is too large"));
    // The tags and the x take 18 bytes, so the 20 set aside keep the page within the limit.
    const std::string scripts = "<script>" + repeated("a<b;", Page::LargestPage - 20) + "</script>x";
    EXPECT_THAT(outline(scripts), ElementsAre("P|x|"));
}

TEST(Page, MarkupThatTheParserWouldTakeMinutesOverIsRefusedInSeconds) {
    // The first took the parser minutes, as each tag searched the open ones; the others overflowed the stack as it
    // freed their tree.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT([] { Page::parse(repeated("<div>", Page::LargestPage)); },
                ThrowsMessage<std::runtime_error>("the page takes too long to read"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // These may be read or refused, as long as either is done within ten seconds.
    for (const std::string& html : {repeated("<q>", Page::LargestPage), repeated("<span>", Page::LargestPage)}) {
        EXPECT_LT(secondsToParse(html), 10) << html.substr(0, 30);
    }
    // Depth costs the text but raises no error: at 60,000 open elements nothing is shown, at 60
    // the x is.
    EXPECT_THAT(outline(repeated("<b>", 60'000) + "x"), ElementsAre()) << "too deep to show";
    EXPECT_THAT(outline(repeated("<b>", 60) + "x"), ElementsAre("P|x|"));

    // The peak of the whole process, which Linux counts in KiB, so tests run earlier in it count
    // too. The bound is 600 MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss, 600 << 10) << "KiB at the most";
}

struct Pages : support::DrivenTest {
    // Maps a path to its answer; one starting with an arrow is a redirect, and a path not listed,
    // such as /lost, answers 404. The help page is read relative to the working directory, and a
    // missing file throws while the fixture is built.
    StubServer server{{
        {"/start",
         "<h1>Sign in</h1><p>Who are you?<ul><li><a href='choose?id=1'>Ann</a><li><a href='/lost'>Bob</a>"
         "<li><a href='file:///etc/passwd'>Eve</a></ul>"},
        {"/choose?id=1", "-> /wait"},
        {"/wait", "<meta http-equiv=Refresh content='0; URL=done?result=1'>"},
        {"/stay", "<meta http-equiv=refresh content='0; url=javascript:steal()'><p>Still here"},
        {"/leave", "<meta http-equiv=refresh content='0; url=file:///etc/passwd'><p>Here too"},
        {"/data", "<meta http-equiv=REFRESH content='0;URL=data:text/html,<p>forged'><p>Data stays"},
        {"/spaced", "<meta http-equiv=Refresh content=' 0 ;  Url =  JavaScript:steal()  '><p>Spaced stays"},
        {"/split", "<meta http-equiv=refresh content='0; url=java&#9;script:steal()'><p>Split stays"},
        {"/again", "<meta http-equiv=refresh content='1; url=again'><p>Again and again"},
        {"/self", "<meta http-equiv=refresh content=1><p>Itself again"},
        {"/quoted", "<meta http-equiv=refresh content='0; URL = \"JavaScript:steal()\"'><p>Quoted stays"},
        {"/later", "<meta http-equiv=refresh content='2, \"done?result=1\" and the rest'><p>Wait"},
        {"/jump", "<meta http-equiv=refresh content='0; url=#end'><p>Jumps within"},
        {"/named", "<meta http-equiv=refresh content='0; url=named#end'><p>Named within"},
        {"/fails", "<meta http-equiv=refresh content='0; url=/lost'><p>Fails but stays"},
        {"/loops", "<meta http-equiv=refresh content='0; url=/loop'><p>Loops but stays"},
        {"/blank", "<meta http-equiv=refresh content='0; url=/lost'>"},
        {"/done?result=1", "Welcome"},
        {"/loop", "-> /loop"},
        {"/huge", std::string(Page::LargestPage + 1, 'x')},
        {"/help", readFile("assets/pages/htmls/help/16/1/help.html").value() + "<a href='/start'>The end</a>"},
    }};
    Ref<PageView> view = PageView::create();
    std::vector<std::string> visited;

    Pages() {
        // Keeps an address from its last slash on, which leaves out the server's varying part. A
        // query with a slash in it would be cut there.
        view->addressChanged.add([this](const std::string& url) { visited.push_back(url.substr(url.rfind('/'))); });
    }
};

TEST_F(Pages, FollowLinksAndRedirectsReportingEachAddress) {
    view->load(server.url("/start"));
    ui.waitFor("Who are you?");
    // A file address must lead nowhere: the page stays, so Ann can still be tapped, and visited
    // gets no entry for it.
    ui.tap("Eve");
    ui.tap("Ann");
    ui.waitFor("Welcome");
    EXPECT_FALSE(ui.shows("Ann"));
    EXPECT_THAT(visited, ElementsAre("/start", "/choose?id=1", "/wait", "/done?result=1"));
}

TEST_F(Pages, RefreshAfterItsTimeToTheAddressAsWritten) {
    view->load(server.url("/later"));
    ui.waitFor("Wait");
    // Short of the 2 seconds the page asks for, so the next one must not be there yet.
    ui.runFor(1.5);
    EXPECT_FALSE(ui.showsText("Welcome"));
    ui.waitFor("Welcome");
    EXPECT_THAT(visited, ElementsAre("/later", "/done?result=1"));
}

TEST_F(Pages, ARefreshToAPlaceOnThePageLoadsNothing) {
    // The last is a page that refreshes itself, opened at a place on it.
    const std::pair<std::string, std::string> pages[] = {
        {"/jump", "Jumps within"}, {"/named", "Named within"}, {"/self#top", "Itself again"}};
    for (const auto& [path, text] : pages) {
        visited.clear();
        view->load(server.url(path));
        ui.waitFor(text);
        // Longer than the delays of 0 and 1 seconds, so a refresh that did load would show up in
        // visited.
        ui.runFor(3);
        EXPECT_TRUE(ui.showsText(text)) << path;
        EXPECT_THAT(visited, ElementsAre(path));
    }
}

TEST_F(Pages, KeepAPageWhoseRefreshIsRefusedFailsOrLoops) {
    struct Row {
        std::string path, text;
        /// What the refresh may report besides the page itself, and the fewest reports.
        std::string reached;
        size_t reports = 1;
    };
    // Refreshes to javascript, file and data addresses are refused, also when written with other
    // case, spaces, quotes or a tab inside the scheme. The two pages that refresh each second are
    // to be reported at least 12 times in 12 seconds, and the redirects of /loop are reported one
    // by one.
    const std::vector<Row> pages{{"/stay", "Still here"},
                                 {"/leave", "Here too"},
                                 {"/data", "Data stays"},
                                 {"/spaced", "Spaced stays"},
                                 {"/split", "Split stays"},
                                 {"/again", "Again and again", "", 12},
                                 {"/self", "Itself again", "", 12},
                                 {"/quoted", "Quoted stays"},
                                 {"/fails", "Fails but stays", "/lost", 2},
                                 {"/loops", "Loops but stays", "/loop", 12}};
    for (const auto& [path, text, reached, reports] : pages) {
        visited.clear();
        view->load(server.url(path));
        ui.waitFor(text);
        ui.runFor(12);
        EXPECT_FALSE(ui.showsText("This page cannot be shown")) << path;
        EXPECT_TRUE(ui.showsText(text)) << path;
        EXPECT_EQ(view->address(), server.url(path));
        // A row without reached has an empty string there, which matches no entry, as each begins
        // with a slash.
        EXPECT_THAT(visited, Each(AnyOf(path, reached))) << path;
        EXPECT_GE(visited.size(), reports) << path;
    }
}

TEST_F(Pages, NeverStepDownFromHttpsToHttp) {
    const auto certificate = profileFolder() / "ca.pem";
    const StubServer secure(
        [&](StubServer::Peer& peer, const std::string& head) {
            // The space after the path makes this match /moved alone; other requests get the page
            // with the refresh.
            if (head.starts_with("GET /moved "))
                return peer.answer(302, "", "Location: " + server.url("/start") + "\r\n");
            peer.answer(200, "<meta http-equiv=refresh content='0; url=" + server.url("/start") + "'><p>Signed in");
        },
        certificate);
    // Must come before the first https load, so that the client accepts the stub's certificate.
    setSetting("ca_file", certificate.string());
    view->load(secure.url("/moved", "https://localhost"));
    ui.waitFor("a redirect from https to http was refused");
    view->load(secure.url("/refresh", "https://localhost"));
    ui.waitFor("Signed in");
    // Gives the refresh of 0 seconds time to go wrong; the plain server must still have seen no
    // request at all.
    ui.runFor(1);
    EXPECT_FALSE(ui.shows("Who are you?"));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(Pages, ShowAFailureAndTryAgain) {
    view->load(server.url("/lost"));
    ui.waitFor("HTTP 404");
    ui.tap("Try again");
    EXPECT_THAT(visited, ElementsAre("/lost", "/lost"));
    view->load(server.url("/loop"));
    ui.waitFor("too many redirects");
    // The refresh to /lost fails as on /fails, but this page has no text to keep, so the failure
    // is shown.
    view->load(server.url("/blank"));
    ui.waitFor("HTTP 404");
    view->load(server.url("/huge"));
    ui.waitFor("the answer is larger than 1048576 bytes");
}

TEST_F(Pages, ScrollInsideTheirMargins) {
    service<Screen>().size = {1080, 1920};
    view->setMargins(0, 172, 0, 0);
    view->load(server.url("/help"));
    ui.waitFor("The end");
    // The margin of 172 comes off the end with the larger y, leaving 1748, so the point at 1800
    // below lies outside the view.
    EXPECT_NEAR(screenRect(*ui.find("View")).max().y, 1920 - 172, 0.5);
    EXPECT_FALSE(hitTest({500, 1800}));
    EXPECT_FALSE(ui.canTap("The end"));
    // The link starts where it cannot be tapped, and the driver's tap must reach it all the same.
    ui.tap("The end");
    ui.waitFor("Who are you?");
}

TEST_F(Pages, ClosingTheViewerDropsItsRequest) {
    view->load(server.url("/choose?id=1"));
    view->node()->destroyNow();
    ui.settle();
    // The first request may have gone out before the viewer was destroyed, but its redirect to
    // /wait must not be followed.
    EXPECT_LE(server.requestCount(), 1);
}

}  // namespace
}  // namespace engine
