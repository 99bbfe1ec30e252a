#pragma once
// TF_CartaCorrecaoEletronica ("Carta de Correção Eletrônica "): the correction letters of one note
// through the document-manager service. For now it answers the register's count of letters only: the
// list, the text entry and the sending are not built yet.

#include <QString>
#include <vector>

#include "edoc/factory/U_GerenciadorEDoc.h"
#include "platform/ui/Form.h"

// One call of gerenciarCCE: the screen's class and the note.
struct ChamadaGerenciarCCE {
    QString classe;
    int id_nota_fiscal;
};
// The calls made since the last clearing (tests clear it).
std::vector<ChamadaGerenciarCCE>& ChamadasGerenciarCCE();

// The number of correction letters stored for the NF-e record.
std::int16_t QuantidadeCCeNota(int id_nota_fiscal);

class TF_CartaCorrecaoEletronica : public ui::Form, public IImplementsCCe {
    Q_OBJECT
  public:
    explicit TF_CartaCorrecaoEletronica(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_CartaCorrecaoEletronica"); }

    void gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) override;
    void enviarCCE(ui::Component*) override {}
    void enviarCCE(double, QString&, bool&) override {}
    void EnviarXMLCCeDestinatario(bool) override {}
    void SetParametroMensageiro(const QString&) override {}
};
