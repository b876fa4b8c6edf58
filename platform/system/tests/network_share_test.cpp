// The platform's share calls: on this system both are refused as unsupported,
// with the system's text for that code.
#include <gtest/gtest.h>

#include "platform/system/network_share.h"

namespace {

TEST(NetworkShare, SystemImplementationAnswersNotSupported)
{
    auto share = CreateSystemNetworkShare();
    EXPECT_EQ(share->AddConnection("\\\\host\\share", "user", "secret"), NetShareErrorNotSupported);
    EXPECT_EQ(share->CancelConnection("\\\\host\\share", true), NetShareErrorNotSupported);
    EXPECT_EQ(share->SystemErrorMessage(NetShareErrorNotSupported), "The request is not supported.");
}

} // namespace
