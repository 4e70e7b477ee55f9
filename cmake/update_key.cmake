# Sets `updateKey` to the public key that the launcher checks manifests with. Unless the publisher gives
# one, the build makes a throwaway pair and keeps the private half for the local web service. A cross
# build takes the pair of the Linux build whose local servers it is tested against.
set(VANTOREL_UPDATE_KEY "" CACHE STRING "Public P-256 key of the updates: X then Y, 128 hexadecimal digits")

if(VANTOREL_UPDATE_KEY)
    string(TOLOWER ${VANTOREL_UPDATE_KEY} updateKey)
else()
    find_program(OPENSSL_PROGRAM openssl REQUIRED)
    if(VANTOREL_HOST_BUILD)
        set(privateKey ${VANTOREL_HOST_BUILD}/update_key.pem)
    else()
        set(privateKey ${CMAKE_BINARY_DIR}/update_key.pem)
    endif()
    set(publicKey ${CMAKE_CURRENT_BINARY_DIR}/update_key.der)
    if(NOT EXISTS ${privateKey})
        execute_process(COMMAND ${OPENSSL_PROGRAM} ecparam -name prime256v1 -genkey -noout -out ${privateKey}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND ${OPENSSL_PROGRAM} pkey -in ${privateKey} -pubout -outform DER -out ${publicKey}
                    COMMAND_ERROR_IS_FATAL ANY)
    # The point is the end of the encoding.
    file(SIZE ${publicKey} size)
    math(EXPR offset "${size} - 64")
    file(READ ${publicKey} updateKey OFFSET ${offset} HEX)
endif()

string(LENGTH ${updateKey} digits)
if(NOT digits EQUAL 128 OR NOT updateKey MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "VANTOREL_UPDATE_KEY must be 128 hexadecimal digits")
endif()
