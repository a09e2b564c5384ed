// The CUPS clients of a test executable whose tests print (link the object
// library test_print_clients into it): before the first test, whatever it
// prints, they are pointed at the tests' print server. libcups keeps the
// server it first asked, so a test that printed to a file before the server
// started would otherwise leave every later test of the process on the
// machine's own print system.

#include <gtest/gtest.h>

#include "print_server.h"

namespace {

class PrintClientsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { testsupport::PrintServer::aimClients(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new PrintClientsEnvironment);

}  // namespace
