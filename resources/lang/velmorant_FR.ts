<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Velmorant</name>
    <message>
        <source>:add:</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>:alias:</source>
        <translation>Pseudo</translation>
    </message>
    <message>
        <source>:attach_file:</source>
        <translation>Joindre un fichier</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un produit Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Envoyer les messages avec Entrée</translation>
    </message>
    <message>
        <source>:close:</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Connexion refusée ou délai d'attente dépassé. Vérifiez votre connexion internet et réessayez</translation>
    </message>
    <message>
        <source>:contact_created_successfully_title:</source>
        <translation>Le nouveau contact a été créé avec succès !</translation>
    </message>
    <message>
        <source>:contact_deleted_successfully:</source>
        <translation>Contact supprimé avec succès</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Création du fichier unique</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Décompression</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Déchiffrer</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Déchiffrement</translation>
    </message>
    <message>
        <source>:delete_conversation:</source>
        <translation>Supprimer la conversation</translation>
    </message>
    <message>
        <source>:delete_conversation_question:</source>
        <translation>Supprimer la conversation en cours ?</translation>
    </message>
    <message>
        <source>:delete_question:</source>
        <translation>Voulez-vous supprimer </translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Chiffrer</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>:existent_user:</source>
        <translation>L'utilisateur que vous essayez d'enregistrer existe déjà</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Questions fréquentes</translation>
    </message>
    <message>
        <source>:find_contacts:</source>
        <translation>Rechercher des contacts</translation>
    </message>
    <message>
        <source>:first_msg_security:</source>
        <translation>Les messages de cette conversation sont chiffrés de bout en bout.</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Création de l'arborescence</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>À propos de Velmorant</translation>
    </message>
    <message>
        <source>:hint_add_dna:</source>
        <translation>Ajouter un contact</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Déchiffrer des fichiers</translation>
    </message>
    <message>
        <source>:hint_delete_dna:</source>
        <translation>Supprimer le contact</translation>
    </message>
    <message>
        <source>:hint_disabled_contact:</source>
        <translation>Ce contact n'est pas disponible</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Chiffrer des fichiers et des dossiers</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Ajout de fichiers à l'unité virtuelle ...</translation>
    </message>
    <message>
        <source>:hint_pending_contact:</source>
        <translation>Ce contact n'a pas encore accepté votre demande</translation>
    </message>
    <message>
        <source>:inexistent_user:</source>
        <translation>Ce nom d'utilisateur n'existe pas</translation>
    </message>
    <message>
        <source>:invitation_sent:</source>
        <translation>Invitation envoyée</translation>
    </message>
    <message>
        <source>:invite:</source>
        <translation>Inviter</translation>
    </message>
    <message>
        <source>:invite_friend:</source>
        <translation>Inviter un ami qui n'est pas sur Velmorant</translation>
    </message>
    <message>
        <source>:invite_friend_short:</source>
        <translation>Inviter un ami</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Changement de langue</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Choix de la langue</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Moi</translation>
    </message>
    <message>
        <source>:memo_prompt:</source>
        <translation>Écrivez le message</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>:no_valid_contact:</source>
        <translation>Ce contact n'est pas valide.</translation>
    </message>
    <message>
        <source>:not_found_search:</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Accepter</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>:show_profile:</source>
        <translation>Voir le profil</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraire d'une image</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Cacher dans une image</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Stéganographie</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Nom d'utilisateur ou e-mail</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Vérifiez votre connexion pour effectuer cette opération.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unités virtuelles</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>veut être votre ami.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant va essayer de démarrer. Mais pour de meilleurs résultats, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>il vous faut une résolution d'au moins 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La résolution de votre écran est trop petite pour Velmorant.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>En train d'écrire ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Oui</translation>
    </message>
</context>
</TS>
