#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Fenwal.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;

namespace {

const std::optional<textprint::TFonte> padrao;  // Imp, in the job's default font

void ImprimeTotaisCertificadoSanitarioFenwal(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t) {
    data::Query& r = *t.Q_Relatorio;
    auto campo = [&r](const char* nome) { return r.FieldByName(QString::fromLatin1(nome))->AsString(); };
    const DadosBloco d = t.DadosDoBloco();
    const QString consignatario = t.ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("CONSIGNATARIO");
    const std::vector<ItemFolha> folha = {
        Item(24, 12, padrao, Fixo(d.notas)),
        Item(24, 45, padrao, Fixo(d.serie)),
        Item(24, 75, padrao, Fixo(d.graus)),
        Item(26, 18, padrao, Fixo(d.remetente)),
        Item(26, 56, padrao, Fixo(consignatario)),
        Item(27, 17, padrao, Fixo(QStringLiteral("FENWAL - SIF ") + campo("SIF"))),
        Item(28, 23, padrao, Fixo(QStringLiteral("FENWAL"))),
        Item(28, 56, padrao, Fixo(d.remetente)),
        Item(29, 18, padrao, Fixo(t.edPlaca->Text())),
        Item(29, 53, padrao, Fixo(d.destino)),
        Item(30, 24, padrao, Fixo(d.hora), Se(!d.hora.isEmpty())),
        Item(31, 13, padrao, Fixo(d.lacre)),
        Item(32, 55, padrao, Fixo(t.edVias->DisplayText(t.edVias->Value()))),
        Item(34, 47, comp17, Fixo(d.embarque), {}, 21),
        Item(34, 66, padrao, Fixo(d.dia)),
        Item(34, 71, padrao, Fixo(d.mes)),
        Item(34, 89, padrao, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

}  // namespace

void ImprimeCertificadoSanitarioFenwal(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    // Its own page, on the job already open (before its first text); the lines per inch stay.
    t.RDprint1->TamanhoQteLinhas = 44;
    t.RDprint1->TamanhoQteColunas = 94;
    t.RDprint1->FonteTamanhoPadrao = textprint::S10cpp;
    data::Query& r = *t.Q_Relatorio;
    TelaImpressao tela = t.TelaDeImpressao([&t] { ImprimeTotaisCertificadoSanitarioFenwal(t); });
    FolhaTresLinhas f;
    f.R0 = 12;
    f.N = 10;
    f.colunaContinua = f.colunaContinuaAsteriscos = f.colunaContinuaPrimeira = f.colunaContinuaSeguintes = 4;
    f.continuaAbaixo = true;
    f.colunaAsteriscos = 3;
    f.asteriscos = 90;
    f.estiloAsteriscos = padrao;
    f.colunaObservacao = 4;
    f.estiloObservacao = padrao;
    f.largura = 86;
    f.gravaTotais = false;
    f.produto = {
        {0, 4, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 50, true},
        {0, 55, padrao, [&r] { return FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat(), 10); }, {}, 0, true},
        {0, 66, padrao, [&r] { return FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 7); },
         {}, 0, true},
        {0, 78, padrao, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
    ImprimeTresLinhas(tela, f, [&t](const QString& linha) { return t.RemoveChar(linha); });
}
