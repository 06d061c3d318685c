#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/base/value.h"

namespace GameFrameWork {

/// Whole-file LZ4: one block of the whole input, with no header and no stored length. Errors reach the caller.
class LZCompresser final {
public:
    static void CompressFile(const std::string& inFile, const std::string& outFile);
    static Engine::Bytes GetCompressData(const std::string& inFile);
    static void DecompressFile(const Engine::Bytes& model, const std::string& outFile);
    static void DecompressFilePath(const std::string& inFile, const std::string& outFile);
    /// The block decoded; its length is found by growing the output until the block fits.
    static Engine::Bytes DecompressForByte(const Engine::Bytes& model);

    /// A value tree (none, booleans, numbers, texts, bytes, maps and lists of them) as bytes, and back. Other
    /// values are an `Engine::Error`.
    static Engine::Bytes ObjectToBytes(const Engine::Value& obj);
    static Engine::Value BytesToObject(const Engine::Bytes& Bytes);
};

}  // namespace GameFrameWork
