#pragma once

#include <string>

#include "engine/base/bytes.h"

namespace GameFrameWork {

/// Whole-file LZMA-alone compression: 5 bytes of coder properties, the decoded length as a little-endian 64-bit
/// integer, then the stream (the first-run archives' layout). The LZ4 operations forward to `LZCompresser`. Errors
/// of the file system or the coder reach the caller; an output written in part stays.
class CompressAgent final {
public:
    static void CompressLzmaFile(const std::string& inFile, const std::string& outPath);
    static void DecompressLzmaFilePath(const std::string& inFile, const std::string& outPath);
    static void DecompressLzmaFile(const Engine::Bytes& model, const std::string& outPath);

    static void CompressFile(const std::string& inFile, const std::string& outFile);
    static void Decompress(const Engine::Bytes& model, const std::string& outFile);
    static void DecompressFilePath(const std::string& inFile, const std::string& outFile);
    static Engine::Bytes DecompressForByte(const Engine::Bytes& model);
};

}  // namespace GameFrameWork
