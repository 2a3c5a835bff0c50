"""MD4 from OpenSSL's libcrypto, which keeps it in its legacy provider and
which Python's hashlib no longer offers; for the tests' expected answers."""
import ctypes
import ctypes.util
import functools
import sys


@functools.cache
def libcrypto_md4():
    """libcrypto and its MD4; OpenSSL 3 keeps MD4 in the legacy provider."""
    lib = ctypes.CDLL(ctypes.util.find_library("crypto"))
    lib.OSSL_PROVIDER_load.restype = ctypes.c_void_p
    lib.OSSL_PROVIDER_load.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.EVP_MD_fetch.restype = ctypes.c_void_p
    lib.EVP_MD_fetch.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
    lib.EVP_Digest.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p,
                               ctypes.POINTER(ctypes.c_uint), ctypes.c_void_p,
                               ctypes.c_void_p]
    if not lib.OSSL_PROVIDER_load(None, b"legacy") or not lib.OSSL_PROVIDER_load(None, b"default"):
        sys.exit("libcrypto_md4: OpenSSL's legacy provider (MD4) is not available")
    md = lib.EVP_MD_fetch(None, b"MD4", None)
    if not md:
        sys.exit("libcrypto_md4: OpenSSL has no MD4")
    return lib, md


def md4(data: bytes) -> str:
    lib, md = libcrypto_md4()
    out = ctypes.create_string_buffer(16)
    size = ctypes.c_uint(0)
    if lib.EVP_Digest(data, len(data), out, ctypes.byref(size), md, None) != 1:
        sys.exit("libcrypto_md4: EVP_Digest failed")
    return out.raw[: size.value].hex()
