#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

// Public-key encryption with the key of an X.509 certificate: PKCS #1 v1.5, in chunks of the key's block size
// less 12 bytes, one block per chunk.
class RSAaa {
public:
    // The certificate "public_key.der" from the bundle; nothing when it is missing or unusable.
    static std::unique_ptr<RSAaa> init();
    // A DER certificate with an RSA key; nothing when it does not parse.
    static std::unique_ptr<RSAaa> initWithPublicKeyData(const QByteArray &certificate);

    ~RSAaa();
    RSAaa(const RSAaa &) = delete;
    RSAaa &operator=(const RSAaa &) = delete;

    // The most bytes one block takes.
    qsizetype maxPlainLen() const { return m_maxPlainLen; }
    // The key's block size in bytes.
    qsizetype blockSize() const;

    // The blocks joined in order; empty data gives empty data, a failed chunk nothing.
    std::optional<QByteArray> encryptWithData(const QByteArray &data) const;
    // The UTF-8 bytes encrypted, as Base64 on one line.
    std::optional<QString> encryptWithString(const QString &text) const;

private:
    RSAaa(X509 *certificate, EVP_PKEY *publicKey);

    X509 *m_certificate;
    EVP_PKEY *m_publicKey;
    qsizetype m_maxPlainLen;
};
