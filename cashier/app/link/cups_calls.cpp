// The system's printing client, opened when the till first prints through
// it or lists its printers.
#include <cups/cups.h>

#include "cashier/app/link/lazy_library.h"

// Each entry defines a function under its CUPS name, so callers written against cups.h need no
// change. The pointer behind it is a function-local static: the first call looks the name up, and
// later calls jump straight through it. If cupsServer() is the first call, it opens the library
// and finds "cupsServer"; a first ippPort() after that reuses the handle and only looks up its own
// name. When the lookup fails, the caller gets a std::runtime_error rather than a CUPS status, and
// the static stays unset, so the next call tries again.
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, ipp_status_t, cupsCancelJob2,
                  (http_t * http, const char* name, int job_id, int purge),
                  (http, name, job_id, purge))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, int, cupsCreateJob,
                  (http_t * http, const char* name, const char* title, int num_options,
                   cups_option_t* options),
                  (http, name, title, num_options, options))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, http_encryption_t, cupsEncryption, (void), ())
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, ipp_status_t, cupsFinishDocument,
                  (http_t * http, const char* name), (http, name))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, void, cupsFreeDests, (int num_dests, cups_dest_t* dests),
                  (num_dests, dests))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, int, cupsGetDests2, (http_t * http, cups_dest_t** dests),
                  (http, dests))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, cups_dest_t*, cupsGetNamedDest,
                  (http_t * http, const char* name, const char* instance), (http, name, instance))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, ipp_status_t, cupsLastError, (void), ())
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, const char*, cupsServer, (void), ())
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, http_status_t, cupsStartDocument,
                  (http_t * http, const char* name, int job_id, const char* docname,
                   const char* format, int last_document),
                  (http, name, job_id, docname, format, last_document))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, http_status_t, cupsWriteRequestData,
                  (http_t * http, const char* buffer, size_t length), (http, buffer, length))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, void, httpClose, (http_t * http), (http))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, http_t*, httpConnect2,
                  (const char* host, int port, http_addrlist_t* addrlist, int family,
                   http_encryption_t encryption, int blocking, int msec, int* cancel),
                  (host, port, addrlist, family, encryption, blocking, msec, cancel))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, void, httpSetTimeout,
                  (http_t * http, double timeout, http_timeout_cb_t cb, void* user_data),
                  (http, timeout, cb, user_data))
CASHIER_LAZY_CALL(CASHIER_CUPS_SONAME, int, ippPort, (void), ())
