/*
 * Prints the Tolmar transit guide. It reorders the report by product, takes the sender from the
 * certificate's rule, then gives ImprimeRodape a page of product rows and a callback that draws
 * this guide's own block. All the steps work on the form's one report query, so their order
 * matters.
 */
#include "printing/certificates/avulsa/U_Impressao_Guia_Transito_Avulso_Tolmar.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Tolmar.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

// The query is closed and opened again, so a position held in it before the call is lost. PRODUTO
// must be among the columns the inner statement returns. The wrapped text stays on the query, and
// a second call on it would wrap the statement once more.
void OrdenaRelatorioPorProduto(data::Query& q) {
    q.Close();
    const QString S = q.SQL().Text();
    q.SQL().SetText(QStringLiteral("SELECT * FROM ( ") + S + QStringLiteral(" ) ORDER BY PRODUTO"));
    q.Open();
}

namespace {

void ImprimeTotaisGuiaTransitoTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, const ContextoImpressao& c,
                                     const RemetenteTolmar& s) {
    data::Query& r = *t.Q_Relatorio;
    // Reads the row the report stands on at the moment the block is drawn.
    auto campo = [&r](const char* nome) { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    const DadosBloco d = t.DadosDoBloco();
    // In this block the flag decides nothing but the destination's column: 86 when set, 84
    // otherwise.
    const bool V = t.ImprimeDiversos;
    // An empty origin gives way to the inspection number: with SIF "123", row 32 shows "S.I.F
    // 123".
    const QString origem = campo("ESTABELECIMENTO_ORIGEM");
    const QDate hoje = Hoje();
    const std::vector<ItemFolha> folha = {
        Item(27, 18, comp17, Fixo(d.notas)),
        Item(27, 58, comp17, Fixo(d.serie)),
        Item(27, 122, comp17, Fixo(d.graus)),
        Item(27, 76, comp17, Fixo(FormataPeso(c.peso))),
        Item(27, 96, comp17, Fixo(FormataQuantidade(c.quantidade, 9))),
        Item(29, 28, comp17, Fixo(d.embarque)),
        Item(29, 84, comp17, Fixo(s.remetente)),
        Item(31, 28, comp17, Fixo(QStringLiteral("CARIMBO OFICIAL"))),
        Item(31, 84, comp17, Fixo(d.consignatario)),
        Item(32, 35, comp17, Fixo(!origem.isEmpty() ? origem : QStringLiteral("S.I.F ") + campo("SIF"))),
        Item(32, 86, comp17, Fixo(s.embarcador)),
        Item(34, 33, comp17, Fixo(t.edMeioTransporte->Text())),
        Item(34, V ? 86 : 84, comp17, Fixo(d.destino)),
        Item(35, 35, comp17, Fixo(FormataHoraLacre(t.edHoraLacre->Time()))),
        Item(35, 84, comp17, Fixo(d.lacre + QStringLiteral(" / S.I.F ") + campo("SIF"))),
        Item(37, 74, comp17, Fixo(d.vias)),
        Item(39, 72, comp17, Fixo(d.cidade)),
        Item(39, 98, normal, Fixo(d.dia)),
        Item(39, 110, normal, Fixo(d.mes)),
        Item(39, 128, normal, Fixo(FormataAno(hoje))),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

}  // namespace

void ImprimeGuiaTransitoTolmar(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    data::Query& r = *t.Q_Relatorio;
    // The sort comes before the sender rule because that rule reads the first row, and the sort
    // decides which row that is.
    OrdenaRelatorioPorProduto(r);
    const RemetenteTolmar s = RegraRemetenteTolmar(r);
    TelaImpressao tela =
        t.TelaDeImpressao([&t, &s](ContextoImpressao& c) { ImprimeTotaisGuiaTransitoTolmar(t, c, s); });
    FolhaRodape f;
    // Fifteen rows from row 12 end on row 26, directly above the block's first line on row 27,
    // where the totals stand on the products' own weight and quantity columns, 76 and 96.
    f.R0 = 12;
    f.N = 15;
    f.colunaObservacao = 5;
    f.produto = {
        {0, 5, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 0, true},
        {0, 76, comp17, [&r] { return FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); }, {}, 0, true},
        {0, 96, comp17, [&r] { return FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 9); },
         {}, 0, true},
        {0, 115, comp17, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
    ImprimeRodape(tela, f, [&t](const QString& linha) { return t.RemoveChar(linha); });
}
