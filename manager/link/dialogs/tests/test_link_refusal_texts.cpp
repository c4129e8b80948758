// Every refusal the link reports, and every reason the server gives with it, names
// the message the user sees.
#include "LinkRefusalText.h"
#include "TextIds.h"
#include <gtest/gtest.h>

namespace {

const UINT Info = MB_ICONINFORMATION;
const UINT Plain = MB_OK;

struct Case {
    int reason;
    int argument;
    UINT textId;
    UINT boxType;
};

TEST(RefusalMessageTable, LogInRefusals) {
    const Case cases[] = {
        {0, NoRefusalArgument, IDS_LOGIN_REFUSED_FAILED, Info},
        {1, NoRefusalArgument, IDS_PASSWORD_INCORRECT, Info},
        {2, NoRefusalArgument, IDS_LOGIN_REFUSED_ADMIN_MODE, Info},
        {3, NoRefusalArgument, IDS_LOGIN_REFUSED_FAILED, Info},
        {12, NoRefusalArgument, IDS_LOGIN_REFUSED_FAILED, Info},
        // The server refused the channel; its argument says why.
        {13, 30, IDS_LOGIN_REFUSED_SWITCH_NOT_AVAILABLE, Plain},
        {13, 31, IDS_LOGIN_REFUSED_TOO_MANY_APPLICATIONS, Plain},
        {13, 32, IDS_LOGIN_REFUSED_NO_SWITCH_COMMUNICATION, Plain},
        {13, 0, IDS_LOGIN_REFUSED_SERVER_NOT_INITIALISED, Info},
        // The connection closed during the log-in: no argument, cause unknown.
        {13, NoRefusalArgument, IDS_LOGIN_REFUSED_SERVER_NOT_INITIALISED, Info},
        {14, NoRefusalArgument, IDS_LOGIN_REFUSED_NO_SERVER, Info},
        {15, NoRefusalArgument, 0, 0},
        {16, '!', IDS_LOGIN_REFUSED_MANAGER_TOO_OLD, Info},
        {17, '!', IDS_LOGIN_REFUSED_MANAGER_INCOMPATIBLE, Info},
        {18, '!', IDS_LOGIN_REFUSED_MANAGER_TOO_NEW, Info},
        {19, NoRefusalArgument, 0, 0},
        {255, NoRefusalArgument, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << c.reason << " argument " << c.argument);
        CLinkRefusalMessage message = LoginRefusalMessage(c.reason, c.argument);
        EXPECT_EQ(c.textId, message.textId);
        if (c.textId != 0) {
            EXPECT_EQ(c.boxType, message.boxType);
        }
        EXPECT_EQ(c.textId, LinkRefusalText(c.reason, c.argument));
    }
}

TEST(RefusalMessageTable, RefusedWaitsForTheCall) {
    const Case cases[] = {
        {0, NoRefusalArgument, IDS_CALL_REFUSED_LINK_FAILED, Info},
        {1, NoRefusalArgument, IDS_CALL_REFUSED_CHANNEL_IN_USE, Info},
        {2, NoRefusalArgument, IDS_CALL_REFUSED_NOT_NOW, Info},
        {3, NoRefusalArgument, IDS_CALL_REFUSED_NO_CAPI, Info},
        {4, NoRefusalArgument, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << c.reason);
        CLinkRefusalMessage message = CallRefusalMessage(c.reason);
        EXPECT_EQ(c.textId, message.textId);
        if (c.textId != 0) {
            EXPECT_EQ(c.boxType, message.boxType);
        }
    }
}

TEST(RefusalMessageTable, RefusedLogOut) {
    EXPECT_EQ((UINT)IDS_LOGOUT_REFUSED, LogoutRefusalMessage().textId);
    EXPECT_EQ(Info, LogoutRefusalMessage().boxType);
}

}  // namespace
