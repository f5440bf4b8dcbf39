// The QR encoder, opened at the first receipt or label that carries a code.
#include <qrencode.h>

#include "cashier/app/link/lazy_library.h"

CASHIER_LAZY_CALL(CASHIER_QRENCODE_SONAME, QRcode*, QRcode_encodeData,
                  (int size, const unsigned char* data, int version, QRecLevel level),
                  (size, data, version, level))
CASHIER_LAZY_CALL(CASHIER_QRENCODE_SONAME, void, QRcode_free, (QRcode * qrcode), (qrcode))
