#pragma once
// Small shared routines without widgets: numerals, yes/no words, text extraction, the computer
// name, HTTP dates and the decoding of the stored sign-in credential.

#include "Semantics.h"  // FloatToShortStr lives there; callers get it through this header too

#include <QDateTime>
#include <QString>

// n in Chinese numerals: 1 -> 一, 10 -> 十, 12 -> 十二, 105 -> 一百零五, 110 -> 一百一十,
// 1001 -> 一千零一, 120000 -> 十二万. Digits are grouped by 万 and 亿 the way Chinese is read, so
// large numbers read naturally; 0 -> 零; a negative number gets 负 in front.
QString IntToChineseNum(int n);

// "是" or "否".
QString BoolToYesNo(bool b);

// The part of `text` after the first occurrence of `from`, up to (not including) the next
// occurrence of `to`; to the end of `text` when `to` is empty. Empty when `from` does not occur
// or `to` does not occur after it.
QString GetTextBetween(const QString& text, const QString& from, const QString& to);

// URL-safe Base64 ("-" and "_", padding optional) decoded to UTF-8 text. Any fault (a character
// outside the alphabet, a length no padding can mend, bytes that are not UTF-8) gives "".
QString Base64UrlDecode(const QString& s);

// The machine's host name; empty when the system gives none.
QString GetComputerNameStr();

// HTTP dates ("Wed, 21 Oct 2015 07:28:00 GMT"). The program's local time is taken to be GMT+8:
// the result carries that offset, so its date() and time() read as GMT+8 wall-clock time while
// comparisons with QDateTime::currentDateTime() stay exact on any machine. Month names are
// English and matched without regard to case; a piece that is not a number counts as 0. A text
// with fewer than seven pieces or naming no real date and time gives an invalid QDateTime.
QDateTime HttpDateToDateTime(const QString& s);
// The instant d written as an HTTP date in GMT with English names (never the system locale).
// For a value that carries the GMT+8 offset this is "subtract 8 hours, then format". An invalid
// d gives "".
QString DateTimeToHttpDate(const QDateTime& d);

// ---- the sign-in credential's payload ----
//
// Codec (the server builds the same text):
//   alphabet  A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
//               (the URL-safe Base64 alphabet in its usual order; A[i] is the character at i).
//   payload   S = K + C, where K is kTokenKeyChars (8) characters of A chosen freely by the
//               server (the key material) and C is the scrambled body.
//   key       H = the MD5 digest of the UTF-8 bytes of K as 32 lower-case hexadecimal
//               characters; k[j] = the position of H[j] in A (so every k[j] is in 0 ... 61).
//   scramble  B = URL-safe Base64 of the UTF-8 JSON text, without "=" padding;
//               C[i] = A[(pos(B[i]) + k[i mod 32] + i) mod 64] for i = 0, 1, ...
//   unscramble B[i] = A[(pos(C[i]) - k[i mod 32] - i) mod 64], then Base64UrlDecode(B).
// It hides the payload from casual reading; it is no protection: the credential's safety is
// the user file's owner-only permissions.
constexpr int kTokenKeyChars = 8;
// The 64-character substitution alphabet (built once).
const QString& BuildCodeAlphabet();
// The JSON text inside a scrambled payload; "" when S is too short, holds a character outside
// the alphabet, or does not decode to UTF-8 text.
QString UnscrambleToken(const QString& s);
// The inverse, for building credentials (the server's side; used by the tests). keyMaterial must
// be exactly kTokenKeyChars characters of the alphabet, otherwise the result is "".
QString ScrambleToken(const QString& json, const QString& keyMaterial);
