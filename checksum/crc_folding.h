// CRC-16/ARC, CRC-32/ISO-HDLC and CRC-32/BZIP2 over whole buffers with
// carry-less-multiply kernels that fold 16 bytes a step.
//
// Each function continues a CRC register over size bytes at any address,
// exactly as the byte-wise table loop of checksum/crc.h would: the register
// goes in and comes out, and the initial value and the final xor stay with
// the caller.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnock {

// Call only when ActiveCpuFeatures().carrylessMultiply. Inputs shorter than
// one block, and the last size % 16 bytes, go through the table loops; off
// x86 these are the table loops.
std::uint16_t Crc16FoldingUpdate(std::uint16_t r, const unsigned char* data, std::size_t size);
std::uint32_t Crc32FoldingUpdate(std::uint32_t r, const unsigned char* data, std::size_t size);
std::uint32_t Crc32bFoldingUpdate(std::uint32_t r, const unsigned char* data, std::size_t size);

}  // namespace varnock
