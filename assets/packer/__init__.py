class PackError(Exception):
    """A fault in the assets; the message names the file."""
