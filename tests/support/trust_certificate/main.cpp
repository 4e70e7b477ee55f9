// Makes this machine trust a certificate as a root, or no longer, as an administrator does on Windows:
//   trust_certificate add|remove CERTIFICATE.pem
// The tests' own certificate authority, for programs that check certificates with the system's trust.

#include <windows.h>

#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Decodes in two calls: the first only measures, the second fills the buffer. The text needs its
// BEGIN and END lines. An empty result means that decoding failed.
std::vector<BYTE> derOf(const std::string& pem) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(pem.data(), DWORD(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                              nullptr, nullptr))
        return {};
    std::vector<BYTE> der(size);
    if (!CryptStringToBinaryA(pem.data(), DWORD(pem.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                              nullptr, nullptr))
        return {};
    // The second call sets `size` to the bytes it wrote, so any spare room is cut off.
    der.resize(size);
    return der;
}

// Builds a context from the bytes only to search with; the store's own entry is a separate
// context. False means that the bytes are no certificate or that the deletion failed.
bool removeFrom(HCERTSTORE store, const std::vector<BYTE>& der) {
    PCCERT_CONTEXT certificate =
        CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), DWORD(der.size()));
    if (!certificate)
        return false;
    bool removed = true;
    // Deleting frees the context that was found; an absent certificate is already untrusted.
    if (PCCERT_CONTEXT found =
            CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, certificate, nullptr))
        removed = CertDeleteCertificateFromStore(found);
    CertFreeCertificateContext(certificate);
    return removed;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is checked before argv is read. A wrong count leaves the action empty, which the
    // next test turns away.
    const std::string_view action = argc == 3 ? argv[1] : "";
    if (action != "add" && action != "remove") {
        std::fputs("usage: trust_certificate add|remove CERTIFICATE.pem\n", stderr);
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    const std::vector<BYTE> der = derOf({std::istreambuf_iterator<char>(file), {}});
    // A file that cannot be opened reads as empty text and ends here as well.
    if (der.empty()) {
        std::fprintf(stderr, "trust_certificate: no PEM certificate in %s\n", argv[2]);
        return 1;
    }
    // The machine's store, not the user's, so the change holds for all accounts and needs
    // administrator rights.
    HCERTSTORE store =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"ROOT");
    if (!store) {
        std::fprintf(stderr, "trust_certificate: cannot open the trusted root store (%lu)\n", GetLastError());
        return 1;
    }
    // Adding replaces an equal entry, so a repeated add succeeds, just as a repeated remove does.
    const bool done =
        action == "add"
            ? CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), DWORD(der.size()),
                                               CERT_STORE_ADD_REPLACE_EXISTING, nullptr)
            : removeFrom(store, der);
    if (!done)
        std::fprintf(stderr, "trust_certificate: cannot %s the certificate (%lu)\n", argv[1], GetLastError());
    // Closed only after the message above, since the call could change the last error.
    CertCloseStore(store, 0);
    return done ? 0 : 1;
}
