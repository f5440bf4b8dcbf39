/*
 * Holds the colour values of the state tones, packed as text, background and border by one helper
 * and returned by value. The solid action and warning colours skip that helper and come back as
 * single colours. Nothing is cached, so each call builds its result from the literals.
 */
#include "ui_kit/status_tones.h"

namespace ui_kit {

namespace {

// The three parameters share one type, so swapped arguments would still compile: keep the order
// text, background, border. fromRgb makes the colours opaque, so six digits are enough.
StatusTone tone(QRgb text, QRgb background, QRgb border) {
  return {QColor::fromRgb(text), QColor::fromRgb(background), QColor::fromRgb(border)};
}

}  // namespace

StatusTone StatusTones::amber() {
  return tone(0x92400E, 0xFEF3C7, 0xFCD34D);
}

StatusTone StatusTones::green() {
  return tone(0x166534, 0xDCFCE7, 0x86EFAC);
}

StatusTone StatusTones::blue() {
  return tone(0x1E40AF, 0xDBEAFE, 0x93C5FD);
}

StatusTone StatusTones::grey() {
  return tone(0x1F2937, 0xF3F4F6, 0xD1D5DB);
}

StatusTone StatusTones::red() {
  return tone(0x991B1B, 0xFEE2E2, 0xFCA5A5);
}

StatusTone StatusTones::orange() {
  return tone(0x9A3412, 0xFFEDD5, 0xFDBA74);
}

StatusTone StatusTones::slate() {
  return tone(0x475569, 0xF1F5F9, 0xCBD5E1);
}

StatusTone StatusTones::note() {
  return tone(0x92400E, 0xFFFBEB, 0xFCD34D);
}

// The border equals the fill, so the edge vanishes into the chip.
StatusTone StatusTones::purple() {
  return tone(0x6B21A8, 0xF3E8FF, 0xF3E8FF);
}

StatusTone StatusTones::error() {
  return tone(0xEF4444, 0xFEF2F2, 0xFEF2F2);
}

StatusTone StatusTones::plainAction() {
  return tone(0x334155, 0xFFFFFF, 0xCBD5E1);
}

StatusTone StatusTones::takeawayMark() {
  return tone(0x7E3AF2, 0xFAF5FF, 0x9F7AEA);
}

StatusTone StatusTones::noteMark() {
  return tone(0xB45309, 0xFFFBEB, 0xFCD34D);
}

StatusTone StatusTones::dangerMark() {
  return tone(0xDC2626, 0xFEF2F2, 0xFECACA);
}

StatusTone StatusTones::countGreen() {
  return tone(0x16A34A, 0xDCFCE7, 0xDCFCE7);
}

StatusTone StatusTones::countYellow() {
  return tone(0xCA8A04, 0xFEF3C7, 0xFEF3C7);
}

QColor StatusTones::actionGreen() {
  return QColor::fromRgb(0x38A169);
}

QColor StatusTones::actionRed() {
  return QColor::fromRgb(0xEF4444);
}

QColor StatusTones::warningAmber() {
  return QColor::fromRgb(0xF59E0B);
}

}  // namespace ui_kit
