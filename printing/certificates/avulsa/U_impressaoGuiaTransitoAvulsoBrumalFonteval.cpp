/*
 * Prints the Brumal Fonteval transit guide: the print function describes the page of product rows
 * and gives it to ImprimeTresLinhas, with a callback to a block function defined here rather than
 * on the form. The block takes its weight and quantity from the totals kept on the form, and reads
 * the report and screen fields at the moment it is drawn.
 */
#include "printing/certificates/avulsa/U_impressaoGuiaTransitoAvulsoBrumalFonteval.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

// The company's city and name repeat the sender and the origin: on row 28 they give way to the origin.
void ImprimeTotaisGuiaTransitoAvulsoBrumalFonteval(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t) {
    data::Query& r = *t.Q_Relatorio;
    auto campo = [&r](const char* nome) { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    const DadosBloco d = t.DadosDoBloco();
    // Chooses between two sets of items. When true, the company's city and name are added on row
    // 28 and the transport on row 29 is the fixed road text with the plate; when false, row 29
    // shows the typed means of transport.
    const bool D = t.ImprimeDadosEmpresa();
    const NotaCertificado nota = t.Nota();
    // Works on a copy of the item and returns it, so an item can be marked right inside the list
    // below.
    auto cede = [](ItemFolha i) {
        i.cede = true;
        return i;
    };
    // The two transport items share row 29, column 21, and have opposite conditions, so one
    // applies at a time: with D set and plate "ABC1234" the text is "Rodoviário - ABC1234". On row
    // 28 the origin and the company name share column 22 too, but there the origin has no
    // condition, and the cede mark on the name settles the clash.
    const std::vector<ItemFolha> folha = {
        Item(24, 20, comp17, Fixo(d.notas)),
        Item(24, 50, comp17, Fixo(d.serie)),
        Item(24, 68, comp17, Fixo(FormataPeso(t.Total_Peso))),
        Item(24, 91, comp17, Fixo(FormataQuantidade(t.Total_Quantidade))),
        Item(24, 107, comp17, Fixo(d.graus)),
        Item(26, 21, comp17, Fixo(d.embarque)),
        Item(26, 84, comp17, Fixo(d.remetente)),
        Item(28, 84, comp17, Fixo(d.embarcador), {}, 35),
        Item(28, 22, comp17, Fixo(campo("ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + t.EdtSif->Text())),
        cede(Item(28, 32, comp17, Fixo(nota.cidade), Se(D))),
        Item(27, 20, comp17, Fixo(QStringLiteral("BRUMAL"))),
        Item(27, 85, comp17, Fixo(d.consignatario)),
        cede(Item(28, 22, comp17, Fixo(nota.nomeEmpresa), Se(D), 35)),
        Item(29, 21, comp17, Fixo(t.edMeioTransporte->Text()), Se(!D)),
        cede(Item(29, 21, comp17, Fixo(QStringLiteral("Rodoviário - ") + t.edPlaca->Text()), Se(D))),
        Item(29, 82, comp17, Fixo(d.destino)),
        Item(30, 31, comp17, Fixo(FormataHoraLacre(t.edHoraLacre->Time()))),
        Item(30, 82, comp17, Fixo(d.lacre)),
        Item(31, 55, comp17, Fixo(d.vias)),
        Item(34, 20, normal, Fixo(FormataLocal(d.cidade, 24))),
        Item(34, 70, normal, Fixo(d.dia)),
        Item(34, 90, normal, Fixo(d.mes)),
        Item(34, 115, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeGuiaTransitoBrumalFonteval(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    data::Query& r = *t.Q_Relatorio;
    TelaImpressao tela = t.TelaDeImpressao([&t] { ImprimeTotaisGuiaTransitoAvulsoBrumalFonteval(t); });
    FolhaTresLinhas f;
    // Twelve rows from row 11 end on row 22, which leaves row 23 free above the block's first line
    // on row 24.
    f.R0 = 11;
    f.N = 12;
    f.colunaContinua = f.colunaContinuaAsteriscos = f.colunaContinuaPrimeira = f.colunaContinuaSeguintes = 120;
    f.colunaAsteriscos = 3;
    f.asteriscos = 70;
    f.colunaObservacao = 10;
    f.largura = 126;
    // The weight column, 68, is written again in the block's totals line, so moving it here means
    // moving it there too. The items hold the report by reference and read whichever row is
    // current when they are called.
    f.produto = {
        {0, 2, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 0, true},
        {0, 68, comp17, [&r] { return FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); }, {}, 0, true},
        {0, 92, comp17, [&r] { return FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }, {},
         0, true},
        {0, 108, comp17, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
    ImprimeTresLinhas(tela, f, [&t](const QString& linha) { return t.RemoveChar(linha); });
}
