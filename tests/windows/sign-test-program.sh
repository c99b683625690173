#!/usr/bin/env bash
# Signs a copy of a test program with a throw-away self-signed certificate, so that the Windows
# tests can read an embedded signer. Writes SIGNED and, beside it, the certificate's SHA-1
# thumbprint (40 upper-case hexadecimal characters) in SIGNED.thumbprint.
# usage: sign-test-program.sh OPENSSL OSSLSIGNCODE PROGRAM SIGNED
set -euo pipefail
openssl="$1"
signer="$2"
program="$3"
signed="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$openssl" req -x509 -newkey rsa:2048 -nodes -days 3650 -sha256 \
  -subj "/C=DE/O=VOSKAR Tests/CN=VOSKAR Test Signer" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
"$openssl" x509 -in "$work/cert.pem" -noout -fingerprint -sha1 \
  | sed 's/^.*=//; s/://g' | tr '[:lower:]' '[:upper:]' >"$work/thumbprint"
rm -f "$signed"
"$signer" sign -certs "$work/cert.pem" -key "$work/key.pem" -h sha256 \
  -in "$program" -out "$signed" >/dev/null
cp "$work/thumbprint" "$signed.thumbprint"
