/*
 * Maps the names under which the sound functions are imported to the functions that serve them.
 * The table pairs each name, plain or in Microsoft's C++ decorated form, with an untyped address,
 * and sndxLookup searches it for an exact match. No signature survives the lookup, so a served
 * function must keep the parameters that its importers pass.
 */
#include <utility>

#include "client/platform/sound/sndx.h"

namespace vantorel {
namespace {

// Erases the type of any function, so the compiler cannot notice an entry whose signature does not
// fit its name. Taking the address also gives the inline functions of the header a body to point
// to.
template <class Function>
void* served(Function* function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

void* sndxLookup(std::string_view name) {
    // Built at the first call and kept. The names are views of string literals, which live as long
    // as the program. Two spellings of SNDX_EventSystem_Create lead to the same function. The
    // default argument of sndxEventStop does not travel with its address, so a caller through this
    // table must pass both arguments.
    static const std::pair<std::string_view, void*> imports[] = {
        {"SNDX_System_Create", served(SNDX_System_Create)},
        {"SNDX_EventSystem_Create", served(SNDX_EventSystem_Create)},
        {"_SNDX_EventSystem_Create@4", served(SNDX_EventSystem_Create)},
        {"?getVersion@System@SNDX@@QAG?AW4SNDX_RESULT@@PAI@Z", served(sndxSystemGetVersion)},
        {"?getDriverCaps@System@SNDX@@QAG?AW4SNDX_RESULT@@HPAIPAH1PAW4SNDX_SPEAKERMODE@@@Z",
         served(sndxSystemGetDriverCaps)},
        {"?setSpeakerMode@System@SNDX@@QAG?AW4SNDX_RESULT@@W4SNDX_SPEAKERMODE@@@Z",
         served(sndxSystemSetSpeakerMode)},
        {"?init@System@SNDX@@QAG?AW4SNDX_RESULT@@HIPAX@Z", served(sndxSystemInit)},
        {"?set3DSettings@System@SNDX@@QAG?AW4SNDX_RESULT@@MMM@Z", served(sndxSystemSet3DSettings)},
        {"?createStream@System@SNDX@@QAG?AW4SNDX_RESULT@@PBDIPAUSNDX_CREATESOUNDEXINFO@@PAPAVSound@2@@Z",
         served(sndxSystemCreateStream)},
        {"?playSound@System@SNDX@@QAG?AW4SNDX_RESULT@@W4SNDX_CHANNELINDEX@@PAVSound@2@_NPAPAVChannel@2@@Z",
         served(sndxSystemPlaySound)},
        {"?set3DListenerAttributes@System@SNDX@@QAG?AW4SNDX_RESULT@@HPBUSNDX_VECTOR@@000@Z",
         served(sndxSystemSet3DListenerAttributes)},
        {"?update@System@SNDX@@QAG?AW4SNDX_RESULT@@XZ", served(sndxSystemUpdate)},
        {"?set3DMinMaxDistance@Sound@SNDX@@QAG?AW4SNDX_RESULT@@MM@Z", served(sndxSoundSet3DMinMaxDistance)},
        {"?isPlaying@Channel@SNDX@@QAG?AW4SNDX_RESULT@@PA_N@Z", served(sndxChannelIsPlaying)},
        {"?set3DAttributes@Channel@SNDX@@QAG?AW4SNDX_RESULT@@PBUSNDX_VECTOR@@0@Z",
         served(sndxChannelSet3DAttributes)},
        {"?setMode@Channel@SNDX@@QAG?AW4SNDX_RESULT@@I@Z", served(sndxChannelSetMode)},
        {"?setPaused@Channel@SNDX@@QAG?AW4SNDX_RESULT@@_N@Z", served(sndxChannelSetPaused)},
        {"?setVolume@Channel@SNDX@@QAG?AW4SNDX_RESULT@@M@Z", served(sndxChannelSetVolume)},
        {"?stop@Channel@SNDX@@QAG?AW4SNDX_RESULT@@XZ", served(sndxChannelStop)},
        {"?getParameter@Event@SNDX@@QAG?AW4SNDX_RESULT@@PBDPAPAVEventParameter@2@@Z",
         served(sndxEventGetParameter)},
        {"?getParameterByIndex@Event@SNDX@@QAG?AW4SNDX_RESULT@@HPAPAVEventParameter@2@@Z",
         served(sndxEventGetParameterByIndex)},
        {"?setVolume@Event@SNDX@@QAG?AW4SNDX_RESULT@@M@Z", served(sndxEventSetVolume)},
        {"?start@Event@SNDX@@QAG?AW4SNDX_RESULT@@XZ", served(sndxEventStart)},
        {"?stop@Event@SNDX@@QAG?AW4SNDX_RESULT@@_N@Z", served(sndxEventStop)},
        {"?getRange@EventParameter@SNDX@@QAG?AW4SNDX_RESULT@@PAM0@Z", served(sndxParameterGetRange)},
        {"?getValue@EventParameter@SNDX@@QAG?AW4SNDX_RESULT@@PAM@Z", served(sndxParameterGetValue)},
        {"?setValue@EventParameter@SNDX@@QAG?AW4SNDX_RESULT@@M@Z", served(sndxParameterSetValue)},
    };
    // The whole name must match, argument codes included. "SNDX_System_Create" is found, while
    // "sndxSystemInit" gives null, because that function is listed only under its decorated name.
    for (const auto& [imported, function] : imports) {
        if (imported == name)
            return function;
    }
    return nullptr;
}

}  // namespace vantorel
