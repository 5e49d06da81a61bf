// Writes a save file as the game writes one, for the program tests to hand it forged records: the
// text on standard input, encrypted under the cipher settings of a resource folder.
//   pushel_forge_save RESOURCES FILE

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "data/storage/CEncrypt.h"
#include "data/storage/SaveCipherSettings.h"
#include "platform/services/Resources.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pushel_forge_save RESOURCES FILE < TEXT\n");
        return 2;
    }
    try {
        platform::Resources::SetRoot(argv[1]);
        const std::string plain((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        std::string base64;
        SaveCipherKey(SaveCipherSettings::Load()).EncryptText(plain, base64);
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << base64;
        return file.good() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pushel_forge_save: %s\n", e.what());
        return 1;
    }
}
