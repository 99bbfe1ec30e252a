#include "printing/certificates/avulsa/U_ImpressaoGuiaTransitoAvulsoQuissa.h"

#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {
// The mark of the break before the observation stands at column 139, past the form's 133 columns.
constexpr int kColunaContinuaAposProdutos = 139;
}  // namespace

void ImprimeTotaisGuiaTransitoQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t, ContextoImpressao& c) {
    // The totals line one row below the current row, and a row more after it.
    ++c.r;
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(26, 19, comp17, Fixo(d.notas)),
        Item(26, 52, comp17, Fixo(d.serie)),
        Item(26, 76, comp17, Fixo(FormataPeso(t.Total_Peso))),
        Item(26, 96, comp17, Fixo(FormataQuantidade(t.Total_Quantidade))),
        Item(26, 113, comp17, Fixo(d.graus)),
        Item(28, 33, comp17, Fixo(d.embarque)),
        Item(29, 33, comp17, Fixo(FormataMarcaSif(d.marca, "SifQuissa"))),
        Item(30, 33, comp17, Fixo(d.origem)),
        Item(31, 33, comp17, Fixo(d.transporte)),
        Item(32, 33, comp17, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(32, 89, comp17, Fixo(d.lacre)),
        Item(28, 89, comp17, Fixo(d.remetente)),
        Item(29, 89, comp17, Fixo(d.consignatario)),
        Item(30, 89, comp17, Fixo(d.embarcador)),
        Item(31, 89, comp17, Fixo(d.destino)),
        Item(34, 69, comp17, Fixo(d.vias)),
        Item(36, 94, normal, Fixo(d.dia)),
        Item(36, 107, normal, Fixo(d.mes)),
        Item(36, 130, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

void ImprimeGuiaTransitoQuissa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    // The page takes the mark whole, at the same pitch, so nothing of it falls off the form.
    const int colunas = kColunaContinuaAposProdutos + int(QStringLiteral("CONTINUA...").size()) - 1;
    if (t.RDprint1->TamanhoQteColunas < colunas) t.RDprint1->TamanhoQteColunas = colunas;
    TelaImpressao tela =
        t.TelaDeImpressao([&t](ContextoImpressao& c) { ImprimeTotaisGuiaTransitoQuissa(t, c); });
    FolhaPreenchimento folha = FolhaCompacta(*t.Q_Relatorio, 15, 10, {4, 76, 96, 113}, 4, 133, 124);
    folha.consultaProdutos = QString();
    folha.quebraAntesObservacao = true;
    folha.colunaContinuaAposProdutos = kColunaContinuaAposProdutos;
    ImprimePreenchimento(tela, folha);
}
