#!/usr/bin/env python3
"""Checks a phrase file against a third implementation of the layout: Python's hashlib
and hmac for PBKDF2-HMAC-SHA1 and the code, `openssl enc -aes-*-ecb` for the counter-mode
keystream. Prints the decrypted bytes' size and whether the code matched.

Usage: crosscheck.py FILE [PASSPHRASE] [PLAIN_OUT]
"""

import hashlib
import hmac
import subprocess
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    password = (sys.argv[2] if len(sys.argv) > 2 else "tuvo47mzqe").encode()
    mode = 1 if len(password) < 32 else 2 if len(password) < 48 else 3
    key_length, salt_length = 8 * mode + 8, 4 * mode + 4
    salt = data[:salt_length]
    derived = hashlib.pbkdf2_hmac("sha1", password, salt, 1000, 2 * key_length + 2)
    if data[salt_length:salt_length + 2] != derived[2 * key_length:]:
        sys.exit("verification value differs")
    cipher = data[salt_length + 2:-10]
    blocks = (len(cipher) + 15) // 16
    counters = b"".join(n.to_bytes(8, "little") + bytes(8) for n in range(1, blocks + 1))
    keystream = subprocess.run(
        ["openssl", "enc", "-aes-%d-ecb" % (8 * key_length), "-nopad", "-K",
         derived[:key_length].hex()], input=counters, capture_output=True, check=True).stdout
    plain = bytes(c ^ k for c, k in zip(cipher, keystream))
    code = hmac.new(derived[key_length:2 * key_length], cipher, "sha1").digest()[:10]
    print("%d bytes, code %s" % (len(plain), "matches" if code == data[-10:] else "DIFFERS"))
    if len(sys.argv) > 3:
        open(sys.argv[3], "wb").write(plain)


if __name__ == "__main__":
    main()
