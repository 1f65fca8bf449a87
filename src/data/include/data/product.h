// What hosts are told about the product: class IDs, names, versions, vendor.
#pragma once

#include "abi/constants.h"
#include "abi/records.h"
#include "abi/uid.h"
#include "contract/quorvel_contract.h"
#include "data/utf16.h"
#include "data/version.h"

// Fixed for the product: hosts store them in projects, so the contract publishes them.
inline constexpr Steinberg_UidImage dataPluginCID = quorvel::processorClassId;
inline constexpr Steinberg_UidImage dataControllerCID = quorvel::controllerClassId;

// 8-bit texts of the class and factory records (dataProductVersion from
// data/version.h).
inline constexpr char dataProductName[] = "Zelkor 1st-order multimode filter example";
inline constexpr char dataControllerName[] = "Zelkor 1st-order multimode filter example Controller";
inline constexpr auto& dataProcessorCategory = Steinberg_Vst_kVstAudioEffectClass;
inline constexpr auto& dataControllerCategory = Steinberg_Vst_kVstComponentControllerClass;
inline constexpr char dataProcessorSubCategories[] = "Fx|Filter";
inline constexpr char dataVST3SDKVersion[] = "VST VST 3.7.12 | Vornik";
inline constexpr char dataVendorName[] = "Halvane";
inline constexpr char dataVendorUrl[] = "https://www.halvane.com/plugins/quorvel";
inline constexpr char dataVendorEmail[] = "plugins@halvane.com";

static_assert(sizeof(dataProductName) <= sizeof(Steinberg_PClassInfo::name));
static_assert(sizeof(dataControllerName) <= sizeof(Steinberg_PClassInfo::name));
static_assert(sizeof(dataProcessorCategory) <= sizeof(Steinberg_PClassInfo::category));
static_assert(sizeof(dataControllerCategory) <= sizeof(Steinberg_PClassInfo::category));
static_assert(sizeof(dataProcessorSubCategories) <= sizeof(Steinberg_PClassInfo2::subCategories));
static_assert(sizeof(dataProductVersion) <= sizeof(Steinberg_PClassInfo2::version));
static_assert(sizeof(dataVST3SDKVersion) <= sizeof(Steinberg_PClassInfo2::sdkVersion));
static_assert(sizeof(dataVendorName) <= sizeof(Steinberg_PFactoryInfo::vendor));
static_assert(sizeof(dataVendorUrl) <= sizeof(Steinberg_PFactoryInfo::url));
static_assert(sizeof(dataVendorEmail) <= sizeof(Steinberg_PFactoryInfo::email));

// UTF-16 texts of PClassInfoW, zero-filled to the 64 units copied whole.
// The SDK version reads differently in the two forms.
inline constexpr auto dataProductNameW = utf16Field<64>(dataProductName);
inline constexpr auto dataVST3ControllerNameW = utf16Field<64>(dataControllerName);
inline constexpr auto dataProductVersionW = utf16Field<64>(dataProductVersion);
inline constexpr auto dataVST3SDKVersionW = utf16Field<64>(u"VST 3.7.12");
