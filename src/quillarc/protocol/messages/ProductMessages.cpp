#include "quillarc/protocol/messages/ProductMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

const Wire::Fields<ProductInfo> ProductInfo::WireFields{
    Wire::Member<&ProductInfo::m_uniqueId>("UniqueId", "UniqueId"),
    Wire::Member<&ProductInfo::m_bundleId>("BundleId", "BundleId"),
    Wire::Member<&ProductInfo::m_androidProductId>("AndroidProductId", "AndroidProductId"),
    Wire::Member<&ProductInfo::m_editorProductId>("EditorProductId", "EditorProductId"),
    Wire::Member<&ProductInfo::m_iosProductId>("IosProductId", "IosProductId"),
    Wire::Member<&ProductInfo::m_type>("Type", "Type"),
    Wire::Member<&ProductInfo::m_isEconomy>("IsEconomy", "IsEconomy"),
    Wire::Member<&ProductInfo::m_economyProductId>("EconomyProductId", "EconomyProductId"),
    Wire::Member<&ProductInfo::m_tagsDecoded>("Tags", "Tags"),
    Wire::Member<&ProductInfo::m_androidBasePlan>("AndroidBasePlan", "AndroidBasePlan"),
    Wire::Member<&ProductInfo::m_androidOffer>("AndroidOffer", "AndroidOffer"),
    Wire::Member<&ProductInfo::m_numMonths>("NumMonths", "NumMonths"),
};

const Wire::Fields<ProductList> ProductList::WireFields{
    Wire::Member<&ProductList::m_productsDecoded>("Products", "Products"),
};

}  // namespace Quillarc
