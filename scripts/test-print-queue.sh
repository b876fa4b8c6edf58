#!/usr/bin/env bash
# Makes sure a CUPS queue that prints into PDF files (cups-pdf) exists for
# the printer test, starting the CUPS scheduler when it is not running.
# Prints the queue's name on success; says why on stderr and fails when no
# queue can be made (the test is then skipped with that reason).
set -u
QUEUE=VelmorQvnTestPDF
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

fail() {
  echo "$*" >&2
  exit 1
}

command -v lpadmin >/dev/null 2>&1 || fail "CUPS is not installed (Debian package cups)"
[ -e /usr/lib/cups/backend/cups-pdf ] && [ -f "$PPD" ] ||
  fail "the CUPS PDF printer is not installed (Debian package printer-driver-cups-pdf)"

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  [ "$(id -u)" -eq 0 ] || fail "the CUPS scheduler is not running, and only root may start it"
  # Detached from the caller's output, so the test run does not wait for it.
  cupsd </dev/null >/dev/null 2>&1 || fail "the CUPS scheduler could not be started"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.5
  done
  lpstat -r 2>/dev/null | grep -q "is running" || fail "the CUPS scheduler did not start"
fi

if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
  lpadmin -p "$QUEUE" -E -v cups-pdf:/ -P "$PPD" >/dev/null 2>&1 ||
    fail "the print queue $QUEUE could not be added (lpadmin needs the rights of the lpadmin group)"
fi
cupsenable "$QUEUE" >/dev/null 2>&1
cupsaccept "$QUEUE" >/dev/null 2>&1
echo "$QUEUE"
