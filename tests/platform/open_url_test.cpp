/*
 * Checks that platform::OpenURL passes an address to the handler of its scheme without re-encoding
 * it. An address whose scheme has no handler is dropped quietly: the https recorder gets nothing,
 * no window appears and the GUI event ring stays empty.
 */
#include "platform/open_url.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "platform/gui.h"
#include "tests/support/top_level_windows.h"
#include "tests/support/url_recorder.h"

namespace {

TEST(OpenUrlTest, HandsTheAddressUnchangedToTheDefaultHandler) {
    qrvn_test::UrlRecorder recorder("https");
    const std::string addresses[] = {
        "https://example.org/donate",
        "https://example.org/a%20b?x=1&y=%C3%A8",
    };
    for (const std::string& address : addresses) platform::OpenURL(address);
    ASSERT_EQ(recorder.Opened().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // toEncoded keeps percent escapes as they came, so a match shows OpenURL neither decoded
        // %20 and %C3%A8 nor re-encoded the query.
        EXPECT_EQ(recorder.Opened()[i].toEncoded().toStdString(), addresses[i]);
    }
}

TEST(OpenUrlTest, WithoutAHandlerShowsNothingAndReturns) {
    // "qrvn-none" has no handler on any desktop.
    qrvn_test::UrlRecorder web("https");
    platform::OpenURL("qrvn-none://nowhere");
    EXPECT_TRUE(web.Opened().isEmpty()) << "handed to the handler of another scheme";
    EXPECT_TRUE(qrvn_test::VisibleTopLevelWindows().empty()) << "something was shown";
    EXPECT_TRUE(platform::GuiEvents().Empty()) << "an event was posted";
}

}  // namespace
