#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/Output.h"

/// What a symbol's number stands for.
enum class SymbolKind {
  Byte,       // a byte above 64
  CodePoint,  // --utf8: a code point above 64
  Token,      // --tokens: a run of bytes, numbered in order of first sight
};

/// The tokens of the texts, each numbered once. It grows with the distinct
/// tokens, never with the length of a text.
struct TokenTable {
  std::vector<std::string> texts;
  std::unordered_map<std::string, uint32_t> numbers;
};

/// The number of token text, given it a new one the first time.
uint32_t TokenNumber(TokenTable& table, const std::string& text);

/// How the printers write the symbols of tips (plain) and of texts (cipher).
struct SymbolForms {
  SymbolKind plain = SymbolKind::Byte;
  SymbolKind cipher = SymbolKind::Byte;
  const TokenTable* tokens = nullptr;
  bool utf8 = false;  // token bytes above 127 are UTF-8 as they stand
};

/// Writes one symbol; in JSON escaped, bytes 128 to 255 as U+0080 to U+00FF.
void PutSymbolAs(Output& out, SymbolKind kind, const SymbolForms& forms, uint32_t symbol, bool json);

/// The symbol as the bytes it stands for (for comparing a plain symbol with
/// a cipher symbol).
std::string SymbolText(SymbolKind kind, const SymbolForms& forms, uint32_t symbol);
