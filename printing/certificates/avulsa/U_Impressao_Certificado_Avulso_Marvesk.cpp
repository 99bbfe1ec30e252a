#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Marvesk.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

void ImprimeTotaisCertificadoSanitarioMarvesk(TF_Rel_Nota_Avulsa_Certificado_Inspecao& t) {
    const DadosBloco d = t.DadosDoBloco();
    const std::vector<ItemFolha> folha = {
        Item(24, 22, comp17, Fixo(d.notas)),
        Item(24, 52, comp17, Fixo(d.serie)),
        Item(24, 110, comp17, Fixo(QStringLiteral("Temp.: ") + d.graus)),
        Item(26, 90, comp17, Fixo(d.remetente)),
        Item(27, 35, comp17, Fixo(d.marca)),
        Item(27, 90, comp17, Fixo(d.consignatario)),
        Item(28, 90, comp17, Fixo(d.embarcador)),
        Item(29, 50, comp17, Fixo(t.edPlaca->Text())),
        Item(29, 90, comp17, Fixo(d.destino)),
        Item(30, 35, comp17, Fixo(FormataHoraLacre(t.edHoraLacre->Time()))),
        Item(30, 90, comp17, Fixo(d.lacre)),
        Item(34, 55, normal, Fixo(d.cidade + QLatin1Char(','))),
        Item(34, 88, normal, Fixo(d.dia)),
        Item(34, 102, normal, Fixo(d.mes)),
        Item(34, 129, normal, Fixo(d.ano)),
    };
    ImprimeFolha(*t.RDprint1, folha, t.Col);
}

}  // namespace

void ImprimeCertificadoSanitarioMarvesk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** formulario) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& t = **formulario;
    data::Query& r = *t.Q_Relatorio;
    TelaImpressao tela = t.TelaDeImpressao([&t] { ImprimeTotaisCertificadoSanitarioMarvesk(t); });
    FolhaTresLinhas f;
    f.R0 = 14;
    f.N = 10;
    f.colunaContinua = f.colunaContinuaAsteriscos = f.colunaContinuaPrimeira = f.colunaContinuaSeguintes = 124;
    f.colunaAsteriscos = 6;
    f.asteriscos = 73;
    f.colunaObservacao = 6;
    f.largura = 126;
    f.gravaTotais = false;
    f.produto = {
        {0, 6, comp17, [&r] { return r.FieldByName(QStringLiteral("DESCRICAO"))->AsString(); }, {}, 0, true},
        {0, 70, comp17, [&r] { return FormataPeso(r.FieldByName(QStringLiteral("PESO"))->AsFloat()); }, {}, 0, true},
        {0, 83, comp17, [&r] { return FormataQuantidade(r.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()); }, {},
         0, true},
        {0, 102, comp17, [&r] { return r.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(); }, {}, 0, true},
    };
    ImprimeTresLinhas(tela, f, [&t](const QString& linha) { return t.RemoveChar(linha); });
}
