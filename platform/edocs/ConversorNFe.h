#pragma once
// A TX2 batch as the NF-e (model 55) and NFC-e (model 65) of layout 4.00: each note ("INCLUIR" ...
// "SALVAR", its items "INCLUIRITEM" ... "SALVARITEM", its repeated parts "INCLUIRPARTE=<part>" ...
// "SALVARPARTE", its billing "INCLUIRCOBRANCA" ... "SALVARCOBRANCA") as one NFe element, every field
// where the layout schema puts it.
//
// A field "<tag>_<id>" goes to the group its id's letters name (B ide, C emit, E dest, I prod, N ICMS,
// ...), to the element of that group named <tag>; where a name occurs more than once in a group the
// schema's choices (the CST that fits the group's enumeration, the fields a branch holds) and the id's
// number (the layout numbers a group's elements in the schema's order) decide. An empty field writes no
// element. A field the layout has no place for, a group opened twice or a value outside its type raises
// EspdNFe naming the note, the line and the field. The export group's older names UFEmbarq_ZA02 and
// xLocEmbarq_ZA03, which the TX2 writer still writes beside UFSaidaPais_ZA02 and xLocExporta_ZA03, stand
// for the current field when it is absent and are dropped when both carry the same value; a different
// value is refused the same way. The access key of "ID_A03" is checked against its
// own check digit and against the note's cUF, AAMM, CNPJ, mod, serie, nNF, tpEmis and cNF.

#include <QDate>
#include <QList>
#include <QString>

namespace edocs {

class EsquemaNFe;

struct NotaConvertidaNFe {
    QString chave;   // the 44 digits
    QString modelo;  // "55" or "65"
    QString tpAmb;
    QString xml;     // <NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe ...>...</infNFe></NFe>
};

QList<NotaConvertidaNFe> ConverteLoteTx2NFe(const QString& tx2, const EsquemaNFe& esquema);

// The check digit of the 43 first digits of an access key: modulo 11, weights 2 to 9 from the right,
// 0 when the remainder is 0 or 1.
int DigitoChaveAcesso(const QString& chave43);

// The same document's key had it been issued on another day: its year and month ("AAMM", digits 3 to 6)
// those of the day, its check digit worked again. A text that is not a key of 44 digits comes back as it was.
QString ChaveAcessoDoDia(const QString& chave, const QDate& dia);

}  // namespace edocs
