/*
 * Compresses and decompresses whole files in two unrelated formats, LZMA and LZ4, without keeping
 * state between calls. Output of CompressLzmaFile goes back only through the two LZMA decoders,
 * and output of CompressFile only through the LZ4 calls that forward to LZCompresser.
 */
#include "client/update/compress/compress_agent.h"

#include "client/update/compress/lz_compresser.h"
#include "engine/base/compress.h"
#include "engine/base/files.h"

namespace GameFrameWork {

void CompressAgent::CompressLzmaFile(const std::string& inFile, const std::string& outPath) {
    const Engine::Bytes input = Engine::Files::ReadBytes(inFile);
    Engine::Files::Replace(outPath, Engine::Compress::LzmaEncodeSized(input));
}

void CompressAgent::DecompressLzmaFilePath(const std::string& inFile, const std::string& outPath) {
    DecompressLzmaFile(Engine::Files::ReadBytes(inFile), outPath);
}

void CompressAgent::DecompressLzmaFile(const Engine::Bytes& model, const std::string& outPath) {
    // The decoder runs to its end before Replace is called, so an archive that makes it throw
    // leaves outPath untouched.
    Engine::Files::Replace(outPath, Engine::Compress::LzmaDecode(model));
}

void CompressAgent::CompressFile(const std::string& inFile, const std::string& outFile) {
    LZCompresser::CompressFile(inFile, outFile);
}

void CompressAgent::Decompress(const Engine::Bytes& model, const std::string& outFile) {
    LZCompresser::DecompressFile(model, outFile);
}

void CompressAgent::DecompressFilePath(const std::string& inFile, const std::string& outFile) {
    LZCompresser::DecompressFilePath(inFile, outFile);
}

Engine::Bytes CompressAgent::DecompressForByte(const Engine::Bytes& model) {
    return LZCompresser::DecompressForByte(model);
}

}  // namespace GameFrameWork
