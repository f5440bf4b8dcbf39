/*
 * Supplies fixed product texts for tests to parse, alter and compare against. A test that needs a
 * variation edits the tree from minimal(), while the round trip test compares kFull byte for byte,
 * so the spelling of kFull matters as much as its values.
 */
#pragma once

// The product records the product suites read: the least a product may be
// sent as, and one with every key set.

#include <string_view>

#include <nlohmann/json.hpp>

namespace product_samples {

// Holds the seven required keys and nothing else: dropping one makes every read of it fail, and
// adding an optional one upsets the tests that expect defaults. The price has no fraction here but
// is written back as 12000.0, so this text does not survive a byte for byte round trip.
inline constexpr std::string_view kMinimal =
    R"({"id":"p1","deviceId":"d1","name":"Osh","price":12000,"categoryId":"c1",)"
    R"("createdAt":"2025-03-05T14:07:09.120Z","updatedAt":"2025-03-06T08:00:00.000Z"})";

// Parses afresh on each call, so a test may change its tree without affecting another.
inline nlohmann::json minimal() {
  return nlohmann::json::parse(kMinimal);
}

// Every key set, in field order and written form.
inline constexpr std::string_view kFull =
    R"({"id":"p2","deviceId":"d1","name":"Cola","nameEn":"Cola EN","nameRu":"Kola",)"
    R"("description":"Cold","descriptionEn":"Cold EN","descriptionRu":"Kholodnaya",)"
    R"("price":8500.5,"categoryId":"drinks","image":"img/cola.png","productType":"variant",)"
    R"("isAvailable":false,"isPopular":true,)"
    R"("variants":[{"id":"v1","name":"0.5 l","nameEn":"0.5 l EN","price":8500.5,)"
    R"("isAvailable":false,"mxik":"0220","packageCode":"1500","barcode":"478","ownerType":"OWN",)"
    R"("commitentTin":"301","commitentPinfl":"3120","soliqOwnerType":2},)"
    R"({"id":"v2","name":"1 l","nameEn":null,"price":12000.0,"isAvailable":true,"mxik":null,)"
    R"("packageCode":null,"barcode":null,"ownerType":null,"commitentTin":null,)"
    R"("commitentPinfl":null,"soliqOwnerType":null}],)"
    R"("pricePerKg":0.25,"minWeight":0.1,"maxWeight":1000.0,"weighLater":true,)"
    R"("modifiers":[{"id":"g1","name":"Ice","nameEn":null,"nameRu":null,"type":"multiple",)"
    R"("required":true,"maxSelection":2,"options":[{"id":"o1","name":"Lots","nameEn":null,)"
    R"("nameRu":null,"price":500.0,"isAvailable":true,"isDefault":true}]}],)"
    R"("sortOrder":-4,"createdAt":"2025-03-05T14:07:09.120","updatedAt":"2025-03-06T08:00:00.000123Z",)"
    R"("syncedAt":"2025-03-06T09:00:00.000Z","mxik":"02202001","packageCode":"1500123",)"
    R"("vatPercent":12,"barcode":"4780001","plu":417,"requiresMarking":true,)"
    R"("isDispenseSale":true,"fixedPortionMl":330,"isVatExempt":true,"ownerType":"COMMITENT",)"
    R"("commitentTin":"301234567","commitentPinfl":"31203456789012","soliqOwnerType":1,)"
    R"("stock":-2.5,"trackStock":true})";

}  // namespace product_samples
