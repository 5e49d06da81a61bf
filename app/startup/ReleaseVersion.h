#pragma once
// The build's version constants and store identities; nothing reads them at run time.

class ReleaseVersion {
public:
    ReleaseVersion() {}

    static constexpr const char* VERSION_CHECK = "1.0.0";
    static constexpr const char* VERSION = "1.0.0";
    static constexpr int BUNDLE_VERSION_CODE = 1;
    static constexpr int IOS_BUILD_NUMBER = 1;

    static constexpr const char* ANDROID_APPLICATION_ID = "com.example.coinpushel";
    static constexpr const char* ANDROID_PRODUCT_NAME = "Coin Pushel";
    static constexpr const char* IOS_APPLICATION_ID = "com.example.coinpushel";
    static constexpr const char* IOS_PRODUCT_NAME = "Coin Pushel";
};
