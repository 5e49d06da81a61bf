#pragma once
// File access with optional encryption under the store's cipher settings: a text is stored as its
// Base64 cipher text, bytes as the raw cipher bytes. Cipher errors reach the caller.

#include <memory>
#include <optional>
#include <string>

#include "data/storage/ApplicationIO.h"
#include "data/storage/SaveCipherSettings.h"

class ApplicationIOSystem {
public:
    // Derives the cipher's key and IV here, once (see SaveCipherKey).
    ApplicationIOSystem(SaveCipherSettings cipher,
                        std::shared_ptr<platform::IFileSystem> fileSystem = nullptr)
        : _applicationIo(std::move(fileSystem)), _cipher(std::move(cipher)), _key(_cipher) {}

    // Makes the room of encrypted writes of texts up to `textBytes` UTF-8 bytes to paths up to
    // `pathBytes` bytes, so that such a write allocates nothing (the file layer's room included).
    void Reserve(std::size_t textBytes, std::size_t pathBytes);

    bool Write(const std::string& path, std::optional<std::string_view> contents, bool isEncrypt,
               bool stopIfEmpty);
    bool WriteBytes(const std::string& path, const std::optional<ByteArray>& contents, bool isEncrypt,
                    bool stopIfEmpty);
    // False with none when the file is missing or unreadable. A blank text is returned as it is and
    // never decrypted.
    bool Read(const std::string& path, std::optional<std::string>& contents, bool isEncrypt);
    // False with none when the file is missing or unreadable; with isEncrypt even zero bytes go
    // through the cipher (and fail there).
    bool ReadBytes(const std::string& path, std::optional<ByteArray>& contents, bool isEncrypt);
    bool Delete(const std::string& path) { return _applicationIo.Delete(path); }
    bool DeleteDirectory(const std::string& path) { return _applicationIo.DeleteDirectory(path); }

    ApplicationIO& ApplicationIo() { return _applicationIo; }
    const SaveCipherSettings& Cipher() const { return _cipher; }
    SaveCipherKey& Key() { return _key; }

private:
    ApplicationIO _applicationIo;
    SaveCipherSettings _cipher;
    SaveCipherKey _key;
    std::string _cipherText;  // the last text written, kept for its room
};
