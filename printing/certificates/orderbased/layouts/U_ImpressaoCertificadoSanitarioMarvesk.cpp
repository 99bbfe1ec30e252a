/*
 * One routine prints both the Marvesk and the Dorvaz form; dorvaz picks the printer, the end of
 * the band, the columns and the block's layout. Products, asterisks and observation share the row
 * counter R, and quebraSeCheia runs before each of their rows, closing a full page with the block
 * and clearing the page's sums. The parties' names are fixed from the first record, whereas notes,
 * plate, destination and seal are read when a block is printed. The last block therefore depends
 * on the query still giving the last record's fields at Eof.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioMarvesk.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"
#include "printing/certificates/orderbased/U_ImpressaoCertificadoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

constexpr int kPrimeiraLinha = 15;
constexpr int kLargura = 126;

}  // namespace

void ImprimeCertificadoMarveskPedido(TF_CertificadoInspecao& f, bool dorvaz) {
    data::Query& q = *f.Q_Relatorio;
    textprint::TRDprint& rd = dorvaz ? *f.RDprint2 : *f.RDprint1;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString(); };
    auto valor = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    auto imp = [&rd](int linha, int coluna, const QString& texto, textprint::TFonte fonte = comp17) {
        rd.ImpF(linha, coluna, texto, fonte);
    };
    // The band ends before this row.
    const int fim = dorvaz ? 29 : 25;
    const int colDescricao = dorvaz ? 4 : 6, colPeso = dorvaz ? 66 : 68, colQtde = dorvaz ? 85 : 92,
              colNatureza = dorvaz ? 108 : 110, colTexto = dorvaz ? 4 : 6;

    rd.FonteTamanhoPadrao = textprint::S17cpp;
    int R = kPrimeiraLinha, L = kPrimeiraLinha;
    double peso = 0, quantidade = 0;
    q.First();
    auto digitado = [](const ui::CustomEdit* e, const QString& relatorio) {
        return e->Text().trimmed().isEmpty() ? relatorio : e->Text();
    };
    const QString sif = campo("SIF_EMPRESA");
    // The SIF number goes in front of a typed name as well as the report's.
    const QString remetente = sif + QStringLiteral(" - ") + digitado(f.edit_remetente, campo("REMETENTE"));
    const QString consignatario =
        f.edit_consignatario->Text().trimmed().isEmpty() ? campo("CONSIGNATARIO") : f.edit_consignatario->Text().trimmed();
    // The plant ships its own goods: without a typed shipper it is the sender.
    const QString embarcador = sif + QStringLiteral(" - ") + digitado(f.edit_embarcador, campo("REMETENTE"));
    const QDate digitada = f.edit_data_emissao->Date();
    const QDate emissao = digitada.isValid() && digitada > QDate(1899, 12, 30)
                              ? digitada
                              : q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    // True only while the page break ahead of the third Dorvaz text piece runs; bloco reads it to
    // choose the shipper.
    bool antesTerceira = false;

    auto bloco = [&] {
        // With CheckBox2 checked, sender, origin and shipper come from their own edits just as
        // typed, without the SIF prefix; on the Marvesk form the brand and the loading point do
        // too.
        const bool transf = f.CheckBox2->Checked();
        const QString diversosConsig = f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario;
        const QString diversosDestino = f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : campo("DESTINO");
        const QString remet = transf ? f.edtRemetente->Text() : remetente;
        const QString origem = transf ? f.edtEstabelecimentoOrigem->Text() : campo("ESTABELECIMENTO_ORIGEM");
        QString embarc = transf ? f.edtEmbarcador->Text() : embarcador;
        const QString hora = FormataHoraLacre(f.edHoraLacre->Time(), true);
        // The Marvesk block starts on row 25, right below its band, and returns from this branch.
        // What follows it is the Dorvaz block, from row 30.
        if (!dorvaz) {
            imp(25, 22, campo("NOTAS"));
            imp(25, 52, f.edSerie->Text());
            imp(25, 68, FormataPeso(peso));
            imp(25, 92, FormataQuantidade(quantidade));
            imp(27, 90, remet);
            imp(28, 28, transf ? f.edtMarca->Text()
                               : campo("NOME_FANTASIA") + QStringLiteral(" - S.I.F.: ") + campo("SIF_EMPRESA"));
            imp(28, 90, diversosConsig);
            imp(29, 35, origem);
            imp(29, 90, embarc);
            imp(30, 52, campo("PLACA_VEICULO"));
            imp(30, 90, diversosDestino);
            if (!hora.isEmpty()) imp(31, 35, hora);
            imp(31, 90, campo("NUMERO_LACRE"));
            if (f.edVias->Value() > 0) rd.Imp(33, 71, FormataVias(f.edVias->Value()));
            imp(35, 54, (transf ? f.edtPontoEmbarque->Text() : campo("PONTO_EMBARQUE")).left(21), normal);
            imp(35, 92, FormataDia(emissao), normal);
            imp(35, 102, MesPorExtenso(emissao.month()), normal);
            imp(35, 132, FormataAno(emissao, true), normal);
            return;
        }
        // The block of that one break names the company from Q_Empresa as shipper instead of the
        // report's sender, unless a shipper was typed or the box is checked.
        if (antesTerceira && !transf && f.edit_embarcador->Text().trimmed().isEmpty())
            embarc = campo("SIF_EMPRESA") + QStringLiteral(" - ") +
                     f.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
        imp(30, 23, campo("NOTAS"));
        imp(30, 53, f.edSerie->Text());
        imp(30, 66, FormataPeso(peso));
        imp(30, 85, FormataQuantidade(quantidade));
        imp(32, 88, remet);
        imp(33, 88, diversosConsig);
        imp(34, 36, origem);
        imp(34, 88, embarc);
        imp(35, 50, campo("PLACA_VEICULO"));
        imp(35, 88, diversosDestino);
        if (!hora.isEmpty()) imp(36, 35, hora);
        imp(36, 88, campo("NUMERO_LACRE"));
        imp(40, 75, FormataDia(emissao), normal);
        imp(40, 98, MesPorExtenso(emissao.month()), normal);
        imp(40, 125, FormataAno(emissao), normal);
    };
    auto quebraSeCheia = [&] {
        // R is the next free row, so it equals fim when the band is full: after ten rows, 15 to
        // 24, or after fourteen, 15 to 28, for Dorvaz.
        if (R != fim) return;
        bloco();
        // Only products move L, so the mark goes to the last product's row even when the
        // observation causes the break.
        imp(L, dorvaz ? 122 : 124, QStringLiteral("CONTINUA..."));
        rd.Novapagina();
        R = kPrimeiraLinha;
        // The sums belong to one page and may be cleared only after bloco has printed them.
        peso = quantidade = 0;
    };

    while (!q.Eof()) {
        quebraSeCheia();
        imp(R, colDescricao, campo("DESCRICAO"));
        imp(R, colPeso, FormataPeso(valor("PESO")));
        imp(R, colQtde, FormataQuantidade(valor("QUANTIDADE")));
        imp(R, colNatureza, campo("NATUREZA_VOLUME"));
        quantidade = hostdb::decimal::add(quantidade, valor("QUANTIDADE"));
        peso = hostdb::decimal::add(peso, valor("PESO"));
        q.Next();
        L = R;
        ++R;
        VerificaDiversosPedido(f);
    }

    QString texto = (f.Memo1->Text() + QLatin1Char(' ') +
                     f.Q_Pedidos->FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString())
                        .trimmed();
    // When the band is full, only separa can ask for a new page at this point, and that page then
    // starts without asterisks. Dorvaz judges by the joined text, Marvesk by the memo's lines
    // alone, so an observation that comes just from the order does not count there.
    const bool separa = dorvaz ? !texto.isEmpty() : LinhasMemo(*f.Memo1) >= 1;
    if (separa || R < fim) {
        quebraSeCheia();
        if (R != kPrimeiraLinha) {
            imp(R, colTexto, RepeteCaractere(QLatin1Char('*'), 73), normal);
            ++R;
        }
    }

    const QString graus = f.edGrau1->Text() + QLatin1Char(' ') + f.edGrau2->Text();
    if (!dorvaz) {
        // The whole text is printed, over as many pages as it needs: 300 characters go out in rows
        // of 126, 126 and 48.
        while (!texto.trimmed().isEmpty()) {
            quebraSeCheia();
            imp(R, colTexto, RemoveCharCertificadoInspecao(f, texto.left(kLargura).trimmed()));
            texto.remove(0, kLargura);
            ++R;
        }
    } else {
        bool terceira = false;
        // The starts count from 1 and each piece has up to 126 characters. A text of 300 reaches
        // all three starts, the last piece holding 48; anything after the 378th character is left
        // out.
        for (int inicio : {1, 127, 253}) {
            if (texto.size() < inicio) break;
            antesTerceira = inicio == 253;
            quebraSeCheia();
            // Lowered at once, because the closing block after the loop must take the usual
            // shipper again.
            antesTerceira = false;
            imp(R, colTexto, RemoveCharCertificadoInspecao(f, texto.mid(inicio - 1, kLargura).trimmed()));
            ++R;
            terceira = inicio == 253;
        }
        if (terceira) {
            imp(R, colTexto, graus);
            ++R;
        }
    }
    // Printed on both forms, even without any text, on the row R stands on; no page check is made
    // for it.
    imp(R, colTexto, QStringLiteral("Temp.: ") + graus);
    bloco();
}

void ImprimeCertificadoSanitarioPedidoMarvesk(TF_CertificadoInspecao** formulario) {
    ImprimeCertificadoMarveskPedido(**formulario, false);
}
