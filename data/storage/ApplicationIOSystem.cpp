#include "data/storage/ApplicationIOSystem.h"

#include "platform/core/Text.h"

void ApplicationIOSystem::Reserve(std::size_t textBytes, std::size_t pathBytes) {
    _key.Reserve(textBytes);
    _cipherText.reserve(SaveCipherKey::Base64Room(textBytes));
    _applicationIo.Reserve(pathBytes);
}

bool ApplicationIOSystem::Write(const std::string& path, std::optional<std::string_view> contents,
                                bool isEncrypt, bool stopIfEmpty) {
    if (stopIfEmpty && (!contents || platform::IsBlank(*contents)))
        return false;
    if (!isEncrypt || !contents)
        return _applicationIo.Write(path, contents, stopIfEmpty);
    _key.EncryptText(*contents, _cipherText);
    return _applicationIo.WriteAll(path, _cipherText);
}

bool ApplicationIOSystem::WriteBytes(const std::string& path, const std::optional<ByteArray>& contents,
                                     bool isEncrypt, bool stopIfEmpty) {
    if (stopIfEmpty && (!contents || contents->empty()))
        return false;
    if (!isEncrypt || !contents)
        return _applicationIo.WriteBytes(path, contents, stopIfEmpty);
    return _applicationIo.WriteBytes(path, _key.Encrypt(*contents), stopIfEmpty);
}

bool ApplicationIOSystem::Read(const std::string& path, std::optional<std::string>& contents,
                               bool isEncrypt) {
    std::string text;
    if (!_applicationIo.Read(path, text)) {
        contents.reset();
        return false;
    }
    if (isEncrypt && !platform::IsBlank(text)) {
        contents = _key.DecryptText(text);
    } else {
        contents = std::move(text);
    }
    return true;
}

bool ApplicationIOSystem::ReadBytes(const std::string& path, std::optional<ByteArray>& contents,
                                    bool isEncrypt) {
    ByteArray bytes;
    if (!_applicationIo.ReadBytes(path, bytes)) {
        contents.reset();
        return false;
    }
    if (isEncrypt) {
        contents = _key.Decrypt(bytes);
    } else {
        contents = std::move(bytes);
    }
    return true;
}
