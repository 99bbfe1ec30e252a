#pragma once
// The tax groups of an NF-e item in layout 4.00 (ICMS, IPI, PIS and COFINS): the CST or CSOSN values
// that select each group and the fields it holds, in the layout's order. The item lines of the NF-e
// batch and of the coupon's batch name only the fields of their item's groups: the tax authority
// rejects an item carrying a field its group does not hold.

#include <QString>
#include <QStringList>
#include <vector>

struct GrupoImpostoItem {
    const char* tributo;                 // "ICMS", "IPI", "PIS" or "COFINS"
    const char* nome;                    // "ICMS00", ..., "IPI" for the fields of both IPI groups
    std::vector<const char*> situacoes;  // the CST (or CSOSN) values that select it
    std::vector<const char*> campos;     // its fields, in the layout's order
    // Selected by a case of its own, never by the situation alone: the ICMS partition between states
    // (ICMSPart) and the transfer of ST withheld before (ICMSST). No note of ours is either.
    bool porCasoProprio = false;
};

// Every group of the layout, ICMS, IPI, PIS, COFINS.
const std::vector<GrupoImpostoItem>& GruposImpostoItem();

// The group the situation selects for that tax; nullptr when it selects none. The ICMS situation is the
// CST of two digits or the CSOSN of three.
const GrupoImpostoItem* GrupoDaSituacao(const QString& tributo, const QString& situacao);

// The tax situations an item's lines carry: CST_N12 (or CSOSN_N12a when the CST selects no group),
// CST_O09, CST_Q06 and CST_S06.
struct SituacoesImpostoItem {
    QString icms, ipi, pis, cofins;
};
SituacoesImpostoItem SituacoesDasLinhas(const QStringList& linhas);

// Whether a TX2 line of that name may go in an item of those situations: a line of the ICMS (N), IPI (O),
// PIS (Q) or COFINS (S) groups only when the item's group of that tax holds its field (names compared in
// any letter case); every other line always.
bool CampoTX2NoGrupo(const QString& nome, const SituacoesImpostoItem& situacoes);

// The item's "name=value" lines without those outside its tax groups, in their order.
QStringList LinhasNosGruposDoItem(const QStringList& linhas);
