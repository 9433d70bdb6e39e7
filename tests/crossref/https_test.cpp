/*
 * Checks that an https lookup depends on the certificate's authority being known. The same service
 * is asked twice: first with the default authorities, where the connection must be refused before
 * a request is sent, then with the test authority in `ca_file`, where the lookup must succeed.
 */
#include <gtest/gtest.h>

#include "client_fixture.hpp"
#include "crossref/crossref_error.hpp"
#include "test_files.hpp"

namespace bramblet {
namespace {

using testing::work;
using testing::works;

TEST(CrossrefHttps, CertificateIsVerified) {
  // This test does not use the client fixture, so it keeps the local address away from an
  // environment proxy itself.
  setenv("no_proxy", "127.0.0.1", 1);
  setenv("NO_PROXY", "127.0.0.1", 1);
  testing::TempDir dir;
  const auto certificates = testing::make_test_certificates(dir.path());
  testing::FakeCrossref service(
      testing::FakeCrossref::Tls{certificates.certificate, certificates.key});
  ASSERT_EQ(service.url().rfind("https://127.0.0.1:", 0), 0u);

  CrossrefClientOptions options;
  options.base_url = service.url();
  options.timeout = std::chrono::seconds(20);
  // Pauses are dropped, so the test does not really sleep after an answer.
  options.sleep = [](std::chrono::duration<double>) {};

  // Signed by an authority the system does not know: refused before any request.
  CrossrefClient untrusting(testing::test_settings(), options);
  try {
    untrusting.doi_from_title(U"Frogs", false);
    ADD_FAILURE() << "an untrusted certificate was accepted";
  } catch (const CrossrefError& error) {
    EXPECT_NE(std::string(error.what()).find("certificate is not trusted"), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(service.requests().empty());

  options.ca_file = certificates.authority;
  CrossrefClient trusting(testing::test_settings(), options);
  // Queued only now, since the refused connection used up no answer.
  service.answer_json(works({work("10.1/x", "Frogs")}));
  EXPECT_EQ(trusting.doi_from_title(U"Frogs", false), U"doi:10.1/x");
  EXPECT_EQ(service.requests().size(), 1u);
}

}  // namespace
}  // namespace bramblet
