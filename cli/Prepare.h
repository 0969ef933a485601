#pragma once
#include <vector>

#include "aids/HitRules.h"
#include "args/Options.h"
#include "symbols/Symbols.h"
#include "symbols/Tips.h"

/// The symbols of each tip and their shapes. Tips given on the command line
/// must have a symbol; lines of a tip file without one are skipped. False,
/// with the message written, when a tip cannot be searched.
template <typename Sym>
bool PrepareTips(const Options& options, AstralTable* astral, std::vector<Tip<Sym>>& tips);

/// The rules the options ask for; a token on the cipher side of --known is
/// numbered in tokens. False, with the message written, when a --known
/// value is not a list of p=c pairs of one symbol each, or when two pairs
/// contradict each other.
/// With astral, code points become 16-bit symbols by it.
bool PrepareHitRules(const Options& options, TokenTable& tokens, AstralTable* astral, HitRules& rules);

/// False, with the message written, when without -i the plain symbol of a
/// --known pair is a letter in none of the tips whose other case is in one.
template <typename Sym>
bool KnownPlainsInTips(const Options& options, const HitRules& rules, const SymbolForms& forms,
                       const std::vector<Tip<Sym>>& tips);
