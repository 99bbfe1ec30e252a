/*
 * Prints the typed products row by row while R walks the band from 11 to 22, summing weight and
 * volume for the page in hand. The lambda bloco prints the closing fields from those sums and the
 * screen, and novaPagina then clears them, so the block must go out before the new page. Once the
 * products are out, the observation loop uses up the text O and fills the band, and a last block
 * closes the document.
 */
#include "printing/certificates/orderbased/layouts/U_ImpressaoCertificadoSanitarioAvulsoDramor.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/hostdb/Decimal.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/layouts/DramorAvulso.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

void ImprimeCertificadoSanitarioAvulsoDramor(TF_CertificadoInspecaoAvulsa** formulario) {
    TF_CertificadoInspecaoAvulsa& f = **formulario;
    textprint::TRDprint& rd = *f.RDprint1;
    data::Query& q = *f.Q_Certificado_Avulsa;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };

    QString O = dramoravulso::Observacao(f);
    const int B = 11;
    int R = B;
    double peso = 0, volume = 0;
    q.First();
    const dramoravulso::Digitados d = dramoravulso::Le(f);

    auto bloco = [&](bool destinoAoPe) {
        rd.ImpF(24, 22, f.Edit8->Text(), comp17);
        rd.ImpF(24, 52, f.Edit9->Text(), comp17);
        rd.ImpF(24, 76, FormataPeso(peso), comp17);
        rd.ImpF(24, 97, FormataQuantidade(volume, 10), comp17);
        rd.ImpF(24, 116, FormataGraus(f.Edit10->Text(), f.Edit11->Text()), comp17);
        rd.ImpF(26, 86, d.remetente, comp17);
        rd.ImpF(27, 86, d.consignatario, comp17);
        rd.ImpF(28, 86, d.embarcador, comp17);
        rd.ImpF(28, 36, f.Edit14->Text(), comp17);
        rd.ImpF(29, 29, f.Edit3->Text(), comp17);
        rd.ImpF(29, 86, d.destino, comp17);
        rd.ImpF(30, 30, f.Edit5->Text(), comp17);
        rd.ImpF(30, 86, f.Edit6->Text() + QStringLiteral(" / ") + f.Edit14->Text(), comp17);
        rd.ImpF(31, 61, f.Edit7->Text(), comp17);
        if (destinoAoPe) rd.ImpF(34, 84, d.destino, comp17);
        const QDate hoje = Hoje();
        rd.ImpF(34, 76, FormataDia(hoje), normal);
        rd.ImpF(34, 86, MesPorExtenso(hoje.month()), normal);
        rd.ImpF(34, 126, FormataAno(hoje, true), normal);
    };
    auto novaPagina = [&] {
        R = B;
        rd.Novapagina();
        peso = volume = 0;
    };
    // A full page that goes on: the block, "CONTINUA..." beside the last row printed.
    auto quebraContinua = [&](bool destinoAoPe) {
        bloco(destinoAoPe);
        const int L = R - 1;
        rd.ImpF(L, 124, QStringLiteral("CONTINUA..."), comp17);
        novaPagina();
    };

    while (!q.Eof()) {
        // The check stands before the row is printed, so a thirteenth product closes the page and
        // takes row 11 of the next one.
        if (R - B == 12) {
            bloco(false);
            novaPagina();
        }
        rd.ImpF(R, 9, campo("DESCRICAO")->AsString(), comp17);
        rd.ImpF(R, 76, FormataPeso(campo("PESO")->AsFloat()), comp17);
        rd.ImpF(R, 97, FormataQuantidade(campo("VOLUME")->AsFloat(), 10), comp17);
        rd.ImpF(R, 110, campo("NATUREZA")->AsString(), comp17);
        volume = hostdb::decimal::add(volume, campo("VOLUME")->AsFloat());
        peso = hostdb::decimal::add(peso, campo("PESO")->AsFloat());
        q.Next();
        ++R;
    }
    // When the last product has filled row 22, the page closes here and R is back at 11: no
    // asterisk row is printed and the observation opens the new page.
    if (R - B == 12) quebraContinua(true);
    if (R != B) {
        rd.ImpF(R, 9, RepeteCaractere(QLatin1Char('*'), 73), normal);
        ++R;
    }
    if (R - B < 12) {
        for (;;) {
            // Each pass takes up to 126 characters, and an emptied text goes on giving X rows
            // until row 22. After three products the asterisks take row 14 and the loop prints
            // rows 15 to 22; a text of 300 characters uses three of them and X rows the other
            // five. A single leftover character does not open another page.
            if (O.size() <= 1 && R - B > 11) break;
            if (R - B == 12) quebraContinua(false);
            rd.ImpF(R, 9, dramoravulso::LinhaObservacao(f, O), comp17);
            ++R;
        }
    }
    bloco(false);
}
