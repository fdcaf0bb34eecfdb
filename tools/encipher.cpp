// Enciphers a text with a key text and an IV text the way the game's string cipher does,
// for the settings that are kept enciphered (the client version text and the like):
//   qx_tool_encipher KEY IV TEXT
#include <cstdio>

#include "base/CS_Crypto.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s KEY IV TEXT\n", argv[0]);
        return 2;
    }
    std::string out = CS_Crypto::EncryptString(argv[3], argv[1], argv[2]);
    if (out.empty()) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
