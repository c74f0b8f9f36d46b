#include "platform/open_url.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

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
        EXPECT_EQ(recorder.Opened()[i].toEncoded().toStdString(), addresses[i]);
    }
}

TEST(OpenUrlTest, WithoutAHandlerReportsNothingAndReturns) {
    // "qrvn-none" has no handler on any desktop: nothing to see, no crash.
    platform::OpenURL("qrvn-none://nowhere");
}

}  // namespace
