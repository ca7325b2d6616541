/*
 * Table-driven tests of the network helpers: whether a text is exactly one IPv4 address, what a
 * local host name resolves to, how resolve_url_host rewrites or keeps the host inside a URL, and
 * whether the machine's own IPv4 address is a real interface address. Host cases use only names
 * the machine answers itself, and the local-address test skips when no such interface exists.
 */
#include <string>

#include <gtest/gtest.h>

#include "CommonTools/net/Network.h"

namespace {

// One input for is_ipv4_address and whether it must be accepted.
struct AddressCase {
  const char* text;
  bool isAddress;
};

TEST(NetworkTest, Ipv4AddressMustMatchWhole) {
  const AddressCase cases[] = {
      {"255.255.255.255", true},
      {"0.0.0.0", true},
      {"192.168.1.64", true},
      {"010.0.0.1", true},  // a leading zero is accepted
      {"199.249.200.9", true},
      {"256.1.1.1", false},
      {"1.1.1.256", false},
      {"10.0.0", false},
      {"10.0.0.1.5", false},
      {" 10.0.0.1", false},
      {"10.0.0.1 ", false},
      {"10.0.0.1:80", false},
      {"0010.0.0.1", false},
      {"a.b.c.d", false},
      {"", false},
  };
  for (const AddressCase& c : cases) {
    // The quotes around the text make the empty case and the cases with a blank at either end
    // readable in a failure.
    EXPECT_EQ(CommonTools::is_ipv4_address(c.text), c.isAddress) << '"' << c.text << '"';
  }
}

struct HostCase {
  const char* host;
  // The dotted address expected, or empty when the host does not resolve.
  const char* address;
};

// Only names this machine answers itself: no test depends on a name server.
TEST(NetworkTest, HostResolvesToItsAddressOrNothing) {
  const HostCase cases[] = {
      {"localhost", "127.0.0.1"},
      {"127.0.0.1", "127.0.0.1"},
      {"nohost.invalid", ""},
  };
  for (const HostCase& c : cases) {
    // A name under the reserved ".invalid" domain never resolves, so the empty result is expected
    // on any machine.
    EXPECT_EQ(CommonTools::host_to_ipv4(c.host), c.address) << c.host;
  }
}

struct UrlCase {
  const char* url;
  // What resolve_url_host returns; after is the text it must leave in the string it is given.
  bool resolved;
  const char* after;
};

TEST(NetworkTest, ResolveUrlHostReplacesAResolvableHttpHostAndKeepsAnHttpsOne) {
  const UrlCase cases[] = {
      {"http://10.1.2.3:8080/api/", true, "http://10.1.2.3:8080/api/"},
      {"http://10.1.2.3", true, "http://10.1.2.3"},
      {"http://localhost:8080/x", true, "http://127.0.0.1:8080/x"},
      {"http://localhost", true, "http://127.0.0.1"},
      // Without a port the path stays in the host text, which does not resolve.
      {"http://localhost/x", false, "http://localhost/x"},
      {"http://nohost.invalid:8080/", false, "http://nohost.invalid:8080/"},
      // An https host keeps its name, which its certificate is checked against.
      {"https://localhost:8443/", true, "https://localhost:8443/"},
      {"https://localhost", true, "https://localhost"},
      {"https://10.1.2.3:8443/api/", true, "https://10.1.2.3:8443/api/"},
      {"https://nohost.invalid:8443/", false, "https://nohost.invalid:8443/"},
      // Any other scheme is left alone rather than replaced by this PC's address.
      {"ftp://localhost:21/", false, "ftp://localhost:21/"},
      {"https:/localhost:8443/", false, "https:/localhost:8443/"},
      {"localhost:8080/x", false, "localhost:8080/x"},
      {"HTTP://localhost:80/", false, "HTTP://localhost:80/"},
      {"", false, ""},
  };
  for (const UrlCase& c : cases) {
    // resolve_url_host changes its argument in place, so each case works on its own copy.
    std::string url = c.url;
    // The return value and the text are checked apart: an https URL returns true yet keeps its
    // name.
    EXPECT_EQ(CommonTools::resolve_url_host(url), c.resolved) << c.url;
    EXPECT_EQ(url, c.after);
  }
}

TEST(NetworkTest, LocalAddressIsAnInterfaceAddressOrEmpty) {
  // The BSTR is copied out and freed with SysFreeString before any check can leave the test.
  const BSTR address = CommonTools::get_local_ipv4();
  ASSERT_NE(address, nullptr);
  std::string narrow;
  // Narrowing each OLECHAR to one char is enough for text made of digits and dots.
  for (const OLECHAR* p = address; *p; ++p) narrow += char(*p);
  SysFreeString(address);

  // An empty result means only loopback exists, so the test is skipped rather than failed.
  if (narrow.empty()) GTEST_SKIP() << "this machine has no network interface with an IPv4 address but loopback";
  EXPECT_TRUE(CommonTools::is_ipv4_address(narrow)) << narrow;
  // compare returns 0 only when the text starts with "127.", which marks a loopback address.
  EXPECT_NE(narrow.compare(0, 4, "127."), 0) << "loopback is not this PC's address: " << narrow;
}

}  // namespace
