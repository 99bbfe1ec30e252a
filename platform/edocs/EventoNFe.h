#pragma once
// The NF-e events (cancellation 110111, correction letter 110110, EPEC 110140) and the voiding of a
// number range (inutNFe) in their published layouts, as the component builds them before it signs,
// validates and sends them.

#include <QString>

namespace edocs {

// The IBGE code of a state ("SP" -> "35"); two digits given stay as they are; empty when unknown.
QString CodigoUfIbge(const QString& uf);

struct EventoNFe {
    QString tpEvento;  // "110111", "110110", "110140"
    QString chave;     // the note's 44 digits
    QString cOrgao;    // the authority that receives the event (IBGE code, 91 the national one)
    QString tpAmb;     // "1" production, "2" homologation
    QString cnpj;      // the author's CNPJ digits
    QString dhEvento;  // "yyyy-mm-ddThh:mm:ss-03:00"
    int nSeqEvento = 1;
    QString detalhe;   // the detEvento's content, already escaped
};

// "ID" + tpEvento + key + the sequence in two digits: the infEvento's Id.
QString IdEventoNFe(const QString& tpEvento, const QString& chave, int nSeqEvento);
// <evento versao="1.00"><infEvento Id="..."> ... <detEvento versao="1.00">detalhe</detEvento></infEvento></evento>
QString XmlEventoNFe(const EventoNFe& evento);
// <envEvento> of the layout around one event.
QString XmlEnvioEventoNFe(const QString& idLote, const QString& evento);

// The fixed conditions-of-use text of the correction letter, as the event's schema in the folder gives
// it (the first of its texts, with accents). Raises EspdNFe when the schema is missing.
QString CondicaoUsoCCe(const QString& pastaEsquemas);

// "ID" + cUF + year (2) + CNPJ + model + series (3) + first and last numbers (9 each): the infInut's Id.
QString IdInutilizacaoNFe(const QString& cUF, const QString& ano, const QString& cnpj, const QString& modelo,
                          const QString& serie, const QString& nNFIni, const QString& nNFFin);

}  // namespace edocs
