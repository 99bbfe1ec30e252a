// The schema's reasons in the clerk's words: the field by its tag and the rule it breaks.

#include <gtest/gtest.h>

#include "platform/edocs/MensagemEsquema.h"

namespace {

// Feeds a table of schema validation reasons through edocs::MensagemEsquema and compares each
// result with the exact Portuguese sentence expected. The rows cover length, pattern, enumeration,
// type, position, missing child and attribute reasons, then two that pass through with their
// wording kept.
TEST(MensagemEsquema, EachReasonNamesTheFieldAndItsRuleInPortuguese) {
    // A qualified name is written as the namespace in braces before the tag; no expected text
    // carries it.
    const QString ns = QStringLiteral("{http://www.portalfiscal.inf.br/nfe}");
    const struct {
        QString motivo, esperado;
    } casos[] = {
        {"Element '" + ns + "xCorrecao': [facet 'minLength'] The value has a length of '5'; this underruns the allowed "
                            "minimum length of '15'.",
         "Campo xCorrecao: o texto tem 5 caracteres; o mínimo é 15."},
        {"Element '" + ns + "xCorrecao': [facet 'maxLength'] The value has a length of '1001'; this exceeds the allowed "
                            "maximum length of '1000'.",
         "Campo xCorrecao: o texto tem 1001 caracteres; o máximo é 1000."},
        {"Element '" + ns + "CNPJ': [facet 'pattern'] The value '1234' is not accepted by the pattern '[0-9]{14}'.",
         "Campo CNPJ: o valor '1234' não está no formato exigido ([0-9]{14})."},
        {"Element '" + ns + "tpAmb': [facet 'enumeration'] The value '3' is not an element of the set {'1', '2'}.",
         "Campo tpAmb: o valor '3' não é um dos aceitos ('1', '2')."},
        {"Element '" + ns + "vProd': 'abc' is not a valid value of the atomic type '" + ns + "TDec_1302'.",
         "Campo vProd: o valor 'abc' não é válido para o tipo TDec_1302."},
        {"Element '" + ns + "mod': This element is not expected. Expected is ( " + ns + "natOp ).",
         "Campo mod não é esperado nesta posição; esperado: natOp."},
        {"Element '" + ns + "xPed': This element is not expected. Expected is one of ( " + ns + "cBenef, " + ns +
             "EXTIPI ).",
         "Campo xPed não é esperado nesta posição; esperado: cBenef, EXTIPI."},
        {"Element '" + ns + "extra': This element is not expected.", "Campo extra não é esperado nesta posição."},
        {"Element '" + ns + "prod': Missing child element(s). Expected is ( " + ns + "uCom ).",
         "Grupo prod incompleto: falta uCom."},
        {"Element '" + ns + "infEvento', attribute 'Id': [facet 'pattern'] The value 'X' is not accepted by the pattern "
                            "'ID[0-9]{52}'.",
         "Campo infEvento, atributo Id: o valor 'X' não está no formato exigido (ID[0-9]{52})."},
        // Another form keeps its words, the field named the same way; a text of no field stays as it is.
        {"Element '" + ns + "NFe': No matching global declaration available for the validation root.",
         "Campo NFe: No matching global declaration available for the validation root."},
        {"XML mal formado.", "XML mal formado."},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed reason tells which
    // row failed.
    for (const auto& c : casos) EXPECT_EQ(edocs::MensagemEsquema(c.motivo), c.esperado) << c.motivo.toStdString();
}

}  // namespace
