# cmake -DBUILD_FACTS=FILE -P signing.cmake: a release signs SHA256SUMS as SHA256SUMS.asc with the
# key that DEMORSE_SIGNING_KEY names, of the keyring in GNUPGHOME or else in ~/.gnupg, which
# `gpg --verify SHA256SUMS.asc SHA256SUMS` takes and which a changed SHA256SUMS fails; the files
# beside it are those of an unsigned release, which says that it is unsigned; and a key that cannot
# sign is refused before anything is built. The keys are made by the test, in keyrings of its own.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
find_program(GPG gpg)
find_program(GPGCONF gpgconf)
if(NOT GPG OR NOT GPGCONF)
    message("skipped: the release signs with gpg, which is not installed (Debian's gnupg)")
    return()
endif()
set(scratch release_signing)
include(${CMAKE_CURRENT_LIST_DIR}/project.cmake)
if(skipped)
    return()
endif()

# Keyrings: `keys`, with a key that signs, one that encrypts alone and one that expired in 2020; `public`,
# with the first key's public half alone; and `user/.gnupg`, with the first key, for a caller
# without GNUPGHOME.
# gpg-agent's sockets are made in the keyring's folder, and a socket's path holds 107 bytes at most:
# the keyrings are in a short folder of their own, in TMPDIR where its name is short, else in /tmp.
set(short_folder /tmp)
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    string(LENGTH "$ENV{TMPDIR}" length)
    if(length LESS_EQUAL 48)
        set(short_folder "$ENV{TMPDIR}")
    endif()
endif()
scratch_folder(gpg_folder ${short_folder}/demorse-gpg)
set(keys ${gpg_folder}/keys)
set(public ${gpg_folder}/public)
set(user ${gpg_folder}/user)
foreach(home IN ITEMS ${keys} ${public} ${user}/.gnupg)
    file(MAKE_DIRECTORY ${home})
    file(CHMOD ${home} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
# gpg_in(HOME ARGUMENTS...): gpg with the keyring HOME, which must succeed; its output in `said`.
function(gpg_in home)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GNUPGHOME=${home} ${GPG} --batch ${ARGN}
        OUTPUT_VARIABLE said ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gpg ${ARGN} in ${home} failed:\n${errors}")
    endif()
    set(said "${said}" PARENT_SCOPE)
endfunction()
# fingerprint(VARIABLE EMAIL): the fingerprint of the key of EMAIL in `keys`.
function(fingerprint variable email)
    gpg_in(${keys} --with-colons --list-keys ${email})
    string(REGEX MATCH "\nfpr:::::::::([0-9A-F]+):" line "${said}")
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
gpg_in(${keys} --passphrase "" --quick-gen-key "Signer <signer@example.org>" default default never)
gpg_in(${keys} --passphrase "" --quick-gen-key "Encrypter <encrypter@example.org>" default encr never)
gpg_in(${keys} --passphrase "" --faked-system-time 20200101T000000 --quick-gen-key "Old <old@example.org>"
    default default 2020-06-01)
fingerprint(signer signer@example.org)
fingerprint(encrypter encrypter@example.org)
fingerprint(old old@example.org)
gpg_in(${keys} --armor --export ${signer})
file(WRITE ${folder}/signer.asc "${said}")
gpg_in(${public} --import ${folder}/signer.asc)
gpg_in(${keys} --armor --export-secret-keys ${signer})
file(WRITE ${folder}/signer-secret.asc "${said}")
gpg_in(${user}/.gnupg --import ${folder}/signer-secret.asc)

# A release signed with the key's fingerprint, from GNUPGHOME and from ~/.gnupg, and one unsigned.
set(ENV{GNUPGHOME} ${keys})
set(ENV{DEMORSE_SIGNING_KEY} ${signer})
drive(once signed)
expect("a release with the key ${signer} exited with" "${first}" 0)
if(NOT first EQUAL 0)
    message(FATAL_ERROR "${failures}It said:\n${first_said}")
endif()
file(COPY ${caller}/signed DESTINATION ${folder})
string(REGEX MATCH "[^\n]*\n[^\n]*\n$" last_lines "${first_out}")
expect("a release with the key ${signer} said last" "${last_lines}"
    "packaging/release: SHA256SUMS.asc is SHA256SUMS signed by the key ${signer}\npackaging/release: the release of 1.0.0 is in ${caller}/signed\n")
expect_left("after a release with the key ${signer}"
    "./empty;./signed;./signed/SHA256SUMS;./signed/SHA256SUMS.asc;./signed/demorse-1.0.0.tar.gz;./signed/demorse_1.0.0_amd64.deb")
expect_release("a release with the key ${signer}" signed)

# What a user runs, with the maintainer's public key alone: it takes the signature, and refuses it
# once SHA256SUMS has changed by one byte.
function(verify what release expected_status)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GNUPGHOME=${public} ${GPG} --verify SHA256SUMS.asc SHA256SUMS
        WORKING_DIRECTORY ${release} OUTPUT_QUIET ERROR_VARIABLE said RESULT_VARIABLE status)
    expect("gpg --verify SHA256SUMS.asc SHA256SUMS of ${what} exited with" "${status}" ${expected_status})
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
verify("the release" ${folder}/signed 0)
file(COPY ${folder}/signed/SHA256SUMS ${folder}/signed/SHA256SUMS.asc DESTINATION ${folder}/changed)
file(READ ${folder}/changed/SHA256SUMS sums)
string(REPLACE "demorse-1.0.0.tar.gz" "demorse-1.0.1.tar.gz" changed "${sums}")
file(WRITE ${folder}/changed/SHA256SUMS "${changed}")
verify("the release whose SHA256SUMS names another version" ${folder}/changed 1)

unset(ENV{GNUPGHOME})
set(ENV{HOME} ${user})
drive(once signed)
expect("a release with the key ${signer} of ~/.gnupg exited with" "${first}" 0)
expect_release("a release with the key ${signer} of ~/.gnupg" signed)
file(READ ${caller}/signed/SHA256SUMS.asc signature)
string(FIND "${signature}" "-----BEGIN PGP SIGNATURE-----\n" at)
expect("SHA256SUMS.asc begins an ASCII-armoured signature at" "${at}" 0)

unset(ENV{DEMORSE_SIGNING_KEY})
drive(once unsigned)
expect("a release with no DEMORSE_SIGNING_KEY exited with" "${first}" 0)
expect("a release with no DEMORSE_SIGNING_KEY said" "${first_said}"
    "packaging/release: the release is unsigned, as DEMORSE_SIGNING_KEY names no key to sign SHA256SUMS with\n")
expect_left("after a release with no DEMORSE_SIGNING_KEY"
    "./empty;./unsigned;./unsigned/SHA256SUMS;./unsigned/demorse-1.0.0.tar.gz;./unsigned/demorse_1.0.0_amd64.deb")
foreach(file IN ITEMS SHA256SUMS demorse-1.0.0.tar.gz demorse_1.0.0_amd64.deb)
    file(SHA256 ${caller}/unsigned/${file} unsigned_sum)
    file(SHA256 ${folder}/signed/${file} signed_sum)
    expect("${file} of the unsigned release, and of the signed one" "${unsigned_sum}" "${signed_sum}")
endforeach()

# Keys that cannot sign, refused before the release builds anything, in gpg's words: KEYRING KEY WORDS.
set(ENV{GNUPGHOME} ${keys})
set(cannot_sign
    "${keys}|${encrypter}|signing failed: Unusable secret key"
    "${keys}|${old}|signing failed: Unusable secret key"
    "${keys}|nobody@example.org|signing failed: No secret key"
    "${public}|${signer}|signing failed: No secret key")
foreach(row IN LISTS cannot_sign)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 home)
    list(GET row 1 key)
    list(GET row 2 words)
    set(ENV{GNUPGHOME} ${home})
    set(ENV{DEMORSE_SIGNING_KEY} ${key})
    drive(once out)
    expect("a release with the key ${key} of ${home} exited with" "${first}" 1)
    expect("a release with the key ${key} of ${home} said" "${first_said}"
        "packaging/release: DEMORSE_SIGNING_KEY=${key} names no key that can sign in ${home}: ${words}\n")
    if(EXISTS ${state}/built)
        expect("a release with the key ${key} of ${home} built" built nothing)
    endif()
    expect_left("after a release with the key ${key} of ${home}" ./empty)
endforeach()

foreach(home IN ITEMS ${keys} ${public} ${user}/.gnupg)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GNUPGHOME=${home} ${GPGCONF} --kill all)
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder} ${gpg_folder})
message("packaging/release signs SHA256SUMS with the key named, which gpg --verify takes, and refuses a key that cannot sign")
